// The push stream subscriber against the tests' local server: the events of a stream reach the
// main thread in order, a dropped stream is opened again, addresses are checked, and stopping
// never waits for a server that sends nothing.
#include "engine/net/push_subscriber.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/services/net/test_http_server.h"

namespace qv::net {
namespace {

using testing::TestHttpServer;

// The condition is tested before the clock, so one that already holds succeeds even with a zero
// limit.
template <class F>
bool waitFor(F done, double seconds = 10.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Both handlers capture this, so a Heard must not be copied or moved and has to stay alive while
// the Messaging may still emit.
struct Heard {
    std::vector<std::string> events;
    explicit Heard(Messaging& m) {
        m.tokenReceived.connect([this](const std::string& t) { events.push_back("token " + t); });
        m.messageReceived.connect([this](const PushMessage& p) { events.push_back(p.from + ": " + p.text); });
    }
};

// Retry waits of 20 to 40 ms let a reopened stream show up well within waitFor's 10 s.
PushSubscriberOptions quick(std::string url) {
    PushSubscriberOptions o;
    o.url = std::move(url);
    o.firstRetry = std::chrono::milliseconds(20);
    o.longestRetry = std::chrono::milliseconds(40);
    return o;
}

// Of the six lines three become events: "open" gives the topic as the token, a titled message uses
// its title as the sender, and an untitled one falls back to the topic. The keepalive, the line
// that is not JSON and the numeric topic are skipped without ending the stream. With no
// Content-Length, the server's closing of the connection ends the reply, which is what prompts the
// next connection.
TEST(PushSubscriberTest, HandsTheStreamsEventsOverInOrderAndOpensItAgainWhenItEnds) {
    log::setEchoToStderr(false);
    TestHttpServer server([](const std::string&) -> std::optional<std::string> {
        return TestHttpServer::reply(
            200,
            "{\"event\":\"open\",\"topic\":\"qorvath\"}\n"
            "{\"event\":\"keepalive\",\"topic\":\"qorvath\"}\n"
            "not json at all\n"
            "{\"event\":\"message\",\"topic\":\"qorvath\",\"title\":\"store-team\",\"message\":\"new\"}\n"
            "{\"event\":\"message\",\"topic\":5,\"message\":\"wrong kind\"}\n"
            "{\"event\":\"message\",\"topic\":\"qorvath\",\"message\":\"untitled\"}\n",
            "", false);
    });
    Messaging messaging;
    Heard heard(messaging);
    PushSubscriber subscriber(messaging, quick(server.url("/qorvath/json")));
    ASSERT_TRUE(subscriber.running());
    // A second connection follows the end of the first stream, so by then the first stream's
    // events are queued.
    ASSERT_TRUE(waitFor([&] { return subscriber.connections() >= 2; }));
    messaging.dispatchPending();
    // The second stream may have added events already, so there can be more than three and only
    // the first three are compared.
    ASSERT_GE(heard.events.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(heard.events.begin(), heard.events.begin() + 3),
              (std::vector<std::string>{"token qorvath", "store-team: new", "qorvath: untitled"}));
    EXPECT_EQ(server.requests().front(), "/qorvath/json");
}

TEST(PushSubscriberTest, RefusesAddressesTheEngineMayNotFetch) {
    log::setEchoToStderr(false);
    // The plain http address is refused for its remote host; the other tests use http too, but on
    // 127.0.0.1.
    for (const char* url : {"", "ftp://push.example/t", "http://push.example/t/json", "file:///etc/passwd"}) {
        log::Capture log;
        Messaging messaging;
        PushSubscriber subscriber(messaging, quick(url));
        EXPECT_FALSE(subscriber.running()) << url;
        EXPECT_TRUE(log.containsError("Push messages: refused")) << url;
    }
}

// The subscriber is held by a unique_ptr so that its destructor runs at a chosen point, while the
// server is still holding the connection open.
TEST(PushSubscriberTest, StopsAtOnceWhileTheServerSendsNothing) {
    log::setEchoToStderr(false);
    TestHttpServer server([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    Messaging messaging;
    auto subscriber = std::make_unique<PushSubscriber>(messaging, quick(server.url("/t/json")));
    ASSERT_TRUE(waitFor([&] { return !server.requests().empty(); }));
    // The subscriber waits on the socket for up to a minute; stopping wakes that wait, so this
    // returns rather than hanging the test.
    subscriber.reset();
    // Stopping must not be taken for a dropped stream, which would open a second connection.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(PushSubscriberTest, AQuietStreamLeavesTheThreadAsleep) {
    log::setEchoToStderr(false);
    TestHttpServer server([](const std::string&) -> std::optional<std::string> {
        return TestHttpServer::reply(200, "{\"event\":\"open\",\"topic\":\"qorvath\"}\n", "", false);
    });
    // Has to be set before the subscriber connects, because the server looks at it right after
    // sending the answer; otherwise it would close the connection and cause reconnects.
    server.holdOpenAfterAnswer();
    Messaging messaging;
    PushSubscriber subscriber(messaging, quick(server.url("/qorvath/json")));
    ASSERT_TRUE(waitFor([&] { return subscriber.connections() == 1; }));
    // Whatever libcurl still does right after the first line (its own timers) settles first.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Wake-ups during connecting are expected, so only the growth over the two quiet seconds is
    // judged.
    const int before = subscriber.wakeUps();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(subscriber.wakeUps() - before, 0) << "the thread woke with nothing to read";
    // Still the first connection, so the quiet was not hiding a reconnect.
    EXPECT_EQ(subscriber.connections(), 1);
}

}  // namespace
}  // namespace qv::net
