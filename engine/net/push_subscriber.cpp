// The push stream on libcurl's multi interface: curl_multi_poll waits on the socket and
// curl_multi_wakeup ends the wait when the subscriber stops, so an idle stream never wakes.
#include "engine/net/push_subscriber.h"

#include "engine/net/curl_library.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/url_policy.h"

namespace qv::net {
namespace {

// Carries one connection's state into libcurl's write callback. It lives on the stack of
// streamOnce, so the transfer that points at it has to be cleaned up before that function returns.
struct Stream {
    PushSubscriber* self;
    // Bytes received since the last newline: the start of a line whose end has not arrived yet.
    std::string pending;
    std::size_t maxLine;
    std::function<void(const std::string&)> onLine;
    bool tooLong = false;
};

// Cuts the received bytes into lines, since a chunk may end anywhere. If `{"a":1}`, a newline and
// `{"b"` are pending, the first object goes to onLine and `{"b"` waits for the next chunk.
size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<Stream*>(user);
    s->pending.append(data, size * count);
    for (std::size_t nl; (nl = s->pending.find('\n')) != std::string::npos;) {
        s->onLine(s->pending.substr(0, nl));
        s->pending.erase(0, nl + 1);
    }
    // Checked after the whole lines are taken out, so only the unfinished rest counts against the
    // limit, not several short lines that came together.
    if (s->pending.size() > s->maxLine) {
        s->tooLong = true;
        return 0;  // ends the transfer
    }
    return size * count;
}

}  // namespace

PushSubscriber::PushSubscriber(Messaging& messaging, PushSubscriberOptions options)
    : messaging_(messaging), options_(std::move(options)) {
    std::string reason;
    const std::optional<ParsedUrl> url = checkFetchUrl(options_.url, reason);
    // checkFetchUrl also accepts file addresses, which cannot be a stream, so they are refused
    // here. After a refusal thread_ is never started and running() stays false.
    if (!url || url->scheme == "file") {
        log::error("Push messages: refused \"" + printableUrl(options_.url) +
                   "\": " + (url ? std::string("not a web address") : reason));
        return;
    }
    options_.url = url->url;
    // The address was read by libcurl, so it is open.
    curlLib().curl_global_init(CURL_GLOBAL_DEFAULT);
    // Started last, because run() reads options_.url, which must already hold the checked,
    // normalised form.
    thread_ = std::thread([this] { run(); });
}

PushSubscriber::~PushSubscriber() {
    {
        // stopping_ and multi_ change under the same mutex: a non-null multi_ is a handle
        // streamOnce has not yet freed, so it can be woken from this thread.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (multi_) curlLib().curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
    // Ends the pause between two tries, where there is no socket wait to wake.
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

int PushSubscriber::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

// Alternates streams and pauses until stopping_ is set. With the default options, failed tries are
// followed by pauses of 1, 2, 4, 8, 16, 32 and then 60 seconds; a stream that opened sets the next
// pause back to 1.
void PushSubscriber::run() {
    std::chrono::milliseconds retry = options_.firstRetry;
    while (true) {
        if (streamOnce()) retry = options_.firstRetry;
        std::unique_lock lock(mutex_);
        if (stopping_) return;
        wake_.wait_for(lock, retry, [this] { return stopping_; });
        if (stopping_) return;
        retry = std::min(retry * 2, options_.longestRetry);
    }
}

// Runs one connection from start to end on the subscriber's thread. It counts as opened at its
// first complete line, not when the socket connects.
bool PushSubscriber::streamOnce() {
    CURLM* multi = curlLib().curl_multi_init();
    CURL* easy = curlLib().curl_easy_init();
    if (!multi || !easy) {
        if (easy) curlLib().curl_easy_cleanup(easy);
        if (multi) curlLib().curl_multi_cleanup(multi);
        return false;
    }
    bool opened = false;
    Stream stream{this, {}, options_.maxLineBytes, [&](const std::string& line) {
                      if (!opened) {
                          opened = true;
                          std::lock_guard lock(mutex_);
                          ++connections_;
                      }
                      handleLine(line);
                  }};
    curlLib().curl_easy_setopt(easy, CURLOPT_URL, options_.url.c_str());
    curlLib().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curlLib().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, options_.url.rfind("https:", 0) == 0 ? "https" : "http");
    // A redirect could lead to an address that checkFetchUrl has not passed, so none is followed.
    curlLib().curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curlLib().curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curlLib().curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curlLib().curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
    // Loopback addresses are reached directly even when the environment names a proxy.
    curlLib().curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,::1,localhost");
    // Limits connecting only. The transfer itself gets no time limit, as it is meant to stay open.
    curlLib().curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 10'000L);
    curlLib().curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    curlLib().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onData);
    curlLib().curl_easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<void*>(&stream));
    curlLib().curl_multi_add_handle(multi, easy);
    {
        std::lock_guard lock(mutex_);
        multi_ = multi;
    }
    int active = 1;
    while (active) {
        // Called without the mutex: it runs onData, whose line handler locks mutex_ to count the
        // connection.
        if (curlLib().curl_multi_perform(multi, &active) != CURLM_OK) break;
        if (!active) break;
        {
            std::lock_guard lock(mutex_);
            // Catches a stop that came before multi_ was set. One that comes after this check has
            // called curl_multi_wakeup, which makes the next poll return at once.
            if (stopping_) break;
        }
        // Waits on the socket (and on libcurl's own timers); a wakeup ends the wait at once.
        curlLib().curl_multi_poll(multi, nullptr, 0, 60'000, nullptr);
        ++wakeUps_;
    }
    long status = 0;
    // Must be read before the easy handle is cleaned up; it stays 0 when no response came.
    curlLib().curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    {
        std::lock_guard lock(mutex_);
        // Cleared before the handle is freed below, so the destructor cannot wake a dead one.
        multi_ = nullptr;
        if (!stopping_)
            log::info("Push messages: the stream from " + printableUrl(options_.url) + " ended" +
                      (stream.tooLong  ? " (a line too long)"
                       : status >= 400 ? " (HTTP " + std::to_string(status) + ")"
                                       : "") +
                      "; trying again");
    }
    curlLib().curl_multi_remove_handle(multi, easy);
    curlLib().curl_easy_cleanup(easy);
    curlLib().curl_multi_cleanup(multi);
    return opened;
}

void PushSubscriber::handleLine(const std::string& line) {
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and is
    // dropped by the next check.
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object()) return;  // a keepalive blank line, or something not meant for us
    try {
        handleEvent(event);
    } catch (const nlohmann::json::exception&) {
        // A field of the wrong kind: not an event of this service's form, so not for us.
    }
}

// A missing field reads as empty, but one of another type, such as a title of 5, throws and
// handleLine drops the event. Kinds other than open and message do nothing.
void PushSubscriber::handleEvent(const nlohmann::json& event) {
    const std::string kind = event.value("event", std::string());
    const std::string topic = event.value("topic", std::string());
    if (kind == "open")
        messaging_.postToken(topic);
    else if (kind == "message") {
        const std::string title = event.value("title", std::string());
        messaging_.postMessage(PushMessage{title.empty() ? topic : title, event.value("message", std::string())});
    }
}

}  // namespace qv::net
