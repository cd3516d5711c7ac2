// The test server: plain POSIX sockets, polled with short time-outs so that stopping never waits
// on a blocked call.
#include "test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cassert>
#include <chrono>

namespace qv::net::testing {
namespace {

// Waits up to 20 ms for `fd` to be readable.
bool readable(int fd) {
    // poll also reports a hang-up or an error here, so true can mean that the next recv returns 0
    // or less; a failed poll counts as not readable.
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 20) > 0;
}

void sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // send may take only part of the data, hence the loop. Without MSG_NOSIGNAL, writing to a
        // connection the client has closed would raise SIGPIPE and end the test process.
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return;  // the client gave up (as after a reply over its cap)
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    assert(listenFd_ >= 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so servers can
    // run side by side.
    addr.sin_port = 0;
    [[maybe_unused]] int rc = ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    assert(rc == 0);
    rc = ::listen(listenFd_, 64);
    assert(rc == 0);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, since the loop uses the listening socket straight away.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    // The order matters: the flag ends every loop, and joining the accept thread first means
    // connections_ can no longer grow while it is walked without the lock.
    stopping_ = true;
    acceptThread_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listenFd_);
}

std::string TestHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> TestHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::string TestHttpServer::reply(int status, std::string_view body, std::string_view extraHeaders, bool withLength) {
    // "Connection: close" matches serve(), which answers one request per connection.
    std::string out = "HTTP/1.1 " + std::to_string(status) + " Test\r\nConnection: close\r\n";
    if (withLength) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    out += extraHeaders;
    out += "\r\n";
    out += body;
    return out;
}

void TestHttpServer::acceptLoop() {
    while (!stopping_) {
        if (!readable(listenFd_)) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void TestHttpServer::serve(int fd) {
    std::string head;
    char buffer[4096];
    while (!stopping_ && head.find("\r\n\r\n") == std::string::npos) {
        if (!readable(fd)) continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const std::size_t start = head.find(' ') + 1;
    // For "GET /hello HTTP/1.1" the spaces are at 3 and 10, so start is 4 and the length 6. With
    // no space at all, npos + 1 wraps to 0 and the path is empty.
    const std::string path = start > 0 ? head.substr(start, head.find(' ', start) - start) : std::string();
    {
        // Recorded before the handler runs, so a client that has its answer finds its path in
        // requests(); the lock is released first, so a slow handler does not block other
        // connections.
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
    }
    std::optional<std::string> answer = handler_(path);
    if (answer) sendAll(fd, *answer);
    if (!answer || holdOpen_) {
        while (!stopping_) {
            // Further bytes from the client are read and dropped; only a result of 0 or less
            // counts as a hang-up.
            if (readable(fd) && ::recv(fd, buffer, sizeof buffer, 0) <= 0) {
                ++hangUps_;
                break;
            }
        }
    }
    ::close(fd);
}

}  // namespace qv::net::testing
