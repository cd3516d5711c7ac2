/*
 * Runs HttpRequest against a local TestHttpServer and checks what callers see on success, error
 * statuses, time-outs, the size cap, redirects, refused addresses and cancelling. A networked test
 * builds a server whose handler turns a path into raw reply bytes, starts a transfer with
 * HttpRequest::get, and polls isDone() through waitDone before reading the outcome. Refused
 * addresses need no server, as they are done when get() returns. Handlers run on the server's
 * threads and the server's destructor joins those threads, so anything a handler captures by
 * reference has to be declared before the server.
 */
#include "engine/net/http_request.h"

#include "engine/core/log.h"
#include "test_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using qv::net::HttpOptions;
using qv::net::HttpRequest;
using qv::net::testing::TestHttpServer;
using qv::net::testing::waitDone;

namespace {

class HttpRequestTest : public ::testing::Test {
protected:
    // Many tests provoke errors on purpose, so the log is kept off stderr; qv::log::Capture still
    // receives the lines.
    void SetUp() override { qv::log::setEchoToStderr(false); }
};

TEST_F(HttpRequestTest, TextRepliesArriveForRequestsRunningTogether) {
    TestHttpServer server([](const std::string& path) { return TestHttpServer::reply(200, "reply to " + path); });
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // All eight are started before the first is waited for, so they overlap; the query is part of
    // the path the handler gets, so each reply can be matched to its own request.
    for (int i = 0; i < 8; ++i) requests.push_back(HttpRequest::get(server.url("/word?n=" + std::to_string(i))));
    for (int i = 0; i < 8; ++i) {
        // Waited for through the interface resumable routines use.
        qv::AsyncOperationPtr op = requests[i];
        ASSERT_TRUE(waitDone(*op));
        EXPECT_FLOAT_EQ(op->progress(), 1.0f);
        EXPECT_FALSE(requests[i]->isError()) << requests[i]->error();
        EXPECT_EQ(requests[i]->responseCode(), 200);
        EXPECT_EQ(requests[i]->text(), "reply to /word?n=" + std::to_string(i));
        EXPECT_EQ(requests[i]->bytes().size(), requests[i]->text().size());
    }
}

TEST_F(HttpRequestTest, HttpErrorStatusCountsAsErrorAndKeepsTheBody) {
    TestHttpServer server(
        [](const std::string& path) { return TestHttpServer::reply(path == "/missing" ? 404 : 500, "no such word"); });
    // Both error classes, 4xx and 5xx, must behave alike: the status becomes the error text, as
    // 404 gives "HTTP 404", while the body stays readable.
    for (auto [path, status] : {std::pair{"/missing", 404L}, std::pair{"/broken", 500L}}) {
        qv::log::Capture log;
        auto request = HttpRequest::get(server.url(path));
        ASSERT_TRUE(waitDone(*request));
        EXPECT_TRUE(request->isError());
        EXPECT_EQ(request->responseCode(), status);
        EXPECT_EQ(request->error(), "HTTP " + std::to_string(status));
        EXPECT_EQ(request->text(), "no such word");
        EXPECT_TRUE(log.containsError("HTTP GET " + server.url(path) + " failed: HTTP " + std::to_string(status)));
    }
}

TEST_F(HttpRequestTest, ServerThatNeverAnswersTimesOut) {
    TestHttpServer server([](const std::string&) { return std::nullopt; });
    HttpOptions options;
    // Far below the 5 s that waitDone allows, so if the poll gives up, the request's own limit did
    // not work.
    options.totalTimeout = 300ms;
    auto request = HttpRequest::get(server.url("/silent"), options);
    ASSERT_TRUE(waitDone(*request, 5.0));
    EXPECT_TRUE(request->isError());
    // 28 is libcurl's code for an operation that timed out.
    EXPECT_NE(request->error().find("Timeout was reached (28)"), std::string::npos) << request->error();
    // No status line ever came, so there is no code to report.
    EXPECT_EQ(request->responseCode(), 0);
}

TEST_F(HttpRequestTest, ReplyOverTheCapIsAbortedWhetherOrNotItsLengthIsAnnounced) {
    const std::string big(5000, 'x');
    TestHttpServer server([&](const std::string& path) {
        // Only "/announced" carries a Content-Length of 5000, which reveals the excess before the
        // body. The other replies end when the connection closes, so their size shows only by
        // counting bytes, "/exact" included.
        return TestHttpServer::reply(200, path == "/exact" ? big.substr(0, 1000) : big, "", path == "/announced");
    });
    HttpOptions options;
    options.maxReplyBytes = 1000;
    for (const char* path : {"/announced", "/unannounced"}) {
        auto request = HttpRequest::get(server.url(path), options);
        ASSERT_TRUE(waitDone(*request)) << path;
        EXPECT_TRUE(request->isError()) << path;
        EXPECT_EQ(request->error(), "the reply is larger than the limit of 1000 bytes") << path;
        // Bytes received before the abort are not handed out as a shortened reply.
        EXPECT_TRUE(request->text().empty()) << path;
    }
    // Exactly at the cap is still within it.
    auto request = HttpRequest::get(server.url("/exact"), options);
    ASSERT_TRUE(waitDone(*request));
    EXPECT_FALSE(request->isError()) << request->error();
    EXPECT_EQ(request->text().size(), 1000u);
}

TEST_F(HttpRequestTest, RedirectToPlainHttpIsNotFollowed) {
    // Declared ahead of the server because the handler reads it from a connection thread.
    std::string target;
    TestHttpServer server([&](const std::string& path) {
        if (path == "/final") return TestHttpServer::reply(200, "should not be reached");
        return TestHttpServer::reply(302, "", "Location: " + target + "\r\n");
    });
    // The port is known only once the server exists, so the address is filled in here, before the
    // first request can make the handler read it.
    target = server.url("/final");
    auto request = HttpRequest::get(server.url("/moved"));
    ASSERT_TRUE(waitDone(*request));
    EXPECT_TRUE(request->isError());
    EXPECT_NE(request->error().find("redirect"), std::string::npos) << request->error();
    // The server records a path before answering it, so a followed redirect would show up as a
    // second entry, "/final".
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/moved"});
}

// A reply without a status line (HTTP/0.9) is refused for what it is, not as a redirect.
TEST_F(HttpRequestTest, AReplyWithoutAStatusLineIsNotCalledARedirect) {
    TestHttpServer server([](const std::string&) { return std::string("just a body\n"); });
    auto request = HttpRequest::get(server.url("/old"));
    ASSERT_TRUE(waitDone(*request));
    EXPECT_TRUE(request->isError());
    EXPECT_EQ(request->error().find("redirect"), std::string::npos) << request->error();
    EXPECT_NE(request->error().find("HTTP/0.9"), std::string::npos) << request->error();
    EXPECT_TRUE(request->text().empty());
}

// None of these may touch the network: each is refused before any transfer starts.
TEST_F(HttpRequestTest, UnsafeOrInvalidAddressesAreRefusedAtOnce) {
    // The last entry has an accepted scheme and host and fails on its line break alone, which
    // would otherwise let the address add a header line to the request.
    const char* refused[] = {
        "http://example.com/translate_a/single",  // remote host over plain http
        "http://127.0.0.1.example.com/",          // looks local, is not
        "ftp://127.0.0.1/file",
        "gopher://127.0.0.1/",
        "file://otherhost/tmp/a.wav",
        "dict://127.0.0.1/",
        "translate_a/single?q=x",  // not absolute
        "",
        "https://example.com/a\r\nHost: evil",
    };
    for (const char* url : refused) {
        // Each address must log the same text, so a capture shared by the whole loop would let the
        // first refusal satisfy the later checks.
        qv::log::Capture log;
        auto request = HttpRequest::get(url);
        // Checked without waitDone: the refusal has to be complete by the time get() returns.
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_TRUE(request->isError()) << url;
        EXPECT_EQ(request->error().rfind("refused: ", 0), 0u) << url << " -> " << request->error();
        EXPECT_EQ(request->responseCode(), 0) << url;
        EXPECT_TRUE(log.containsError("failed: refused: ")) << url;
    }
}

TEST_F(HttpRequestTest, DroppingARunningRequestCancelsItsTransfer) {
    TestHttpServer server([](const std::string&) { return std::nullopt; });
    {
        auto request = HttpRequest::get(server.url("/slow"));
        // The transfer must be under way before it is dropped, so this waits until the server has
        // read the request; on a time-out the list is still empty and the assertion below stops
        // the test.
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (server.requests().empty() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_FALSE(request->isDone());
        // Reading before the end gives nothing rather than half a reply.
        EXPECT_FALSE(request->isError());
        EXPECT_TRUE(request->text().empty());
    }
    // The request went out of scope at the brace above. The server notices the closed connection
    // on its own thread, a moment later, so the count is polled too.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (server.hangUps() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(2ms);
    EXPECT_EQ(server.hangUps(), 1);

    // The network thread carries on with new work.
    TestHttpServer other([](const std::string&) { return TestHttpServer::reply(200, "ok"); });
    auto next = HttpRequest::get(other.url("/"));
    ASSERT_TRUE(waitDone(*next));
    EXPECT_EQ(next->text(), "ok");
}

}  // namespace
