// A tiny HTTP server on 127.0.0.1 for the HTTP client's tests: an ephemeral port, one thread per
// connection, answers made by a test-supplied function. An answer of std::nullopt holds the
// connection open without a byte until the client hangs up or the server stops (a server that
// never answers).
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace qv::net::testing {

class TestHttpServer {
public:
    // Gets the request path ("/hello?x=1"); returns the raw bytes to send back, or nothing.
    using Handler = std::function<std::optional<std::string>(const std::string& path)>;

    explicit TestHttpServer(Handler handler);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    std::string url(std::string_view path) const;

    // Paths requested so far, in order of arrival.
    std::vector<std::string> requests() const;
    // Connections held open by a nullopt answer that the client has since closed.
    int hangUps() const { return hangUps_.load(); }
    // After an answer, keeps the connection open (sending nothing more) until the client hangs up:
    // a stream that went quiet.
    void holdOpenAfterAnswer() { holdOpen_ = true; }

    // A whole HTTP/1.1 answer with Content-Length (unless `withLength` is false, in which case the
    // end of the body is the end of the connection).
    static std::string reply(int status, std::string_view body, std::string_view extraHeaders = "",
                             bool withLength = true);

private:
    void acceptLoop();
    void serve(int fd);

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> hangUps_{0};
    std::atomic<bool> holdOpen_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptThread_;
};

// Polls until the operation is done or `seconds` pass; false on the time-out.
template <class Op>
bool waitDone(const Op& op, double seconds = 10.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!op.isDone()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace qv::net::testing
