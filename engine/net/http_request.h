// HTTP GET: a request runs on the engine's network thread and is polled from the main thread
// (or awaited by a resumable routine, being an AsyncOperation). Also fetches local files by a
// "file:///" address. Leans on libcurl through engine/net/http_worker.h.
//
// Safety rules, fixed for every request: remote hosts over HTTPS only (plain HTTP to the loopback
// host only), certificates always checked, redirects followed to HTTPS only, a connect timeout,
// a total timeout and a cap on the reply size.
//
// Errors: isError() is true when the address was refused, the transfer failed (no network, a
// timeout, a missing file, a reply over the cap) or the server answered with an HTTP status of
// 400 or more. The body of an HTTP error answer is still kept in text(). A file:// request
// reports response code 0 on success. Every error is written to the engine log once.
#pragma once

#include "engine/core/async.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace qv::net {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    // The whole transfer, connecting included.
    std::chrono::milliseconds totalTimeout{60'000};
    // A longer reply is aborted and reported as an error.
    std::size_t maxReplyBytes = std::size_t{64} << 20;
    // A PEM file of certificates to trust instead of the system's (a test's own authority).
    // Certificates are checked either way.
    std::string caFile;
};

struct Transfer;  // shared with the network thread, see http_transfer.h

class HttpRequest final : public AsyncOperation {
public:
    // Starts a GET of `url`. Never null. A refused address gives a request that is already done,
    // with the reason in error().
    static std::shared_ptr<HttpRequest> get(std::string url, HttpOptions options = {});

    // Dropping a request that is still running cancels its transfer; it never blocks.
    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool isDone() const override;
    // Share of the reply received, when the server announced its length; 1 once done.
    float progress() const override;

    // The results below read as empty (false, 0, "") until the request is done.
    bool isError() const;
    const std::string& error() const;
    // The HTTP status of the last answer; 0 for file:// and when no answer arrived.
    long responseCode() const;
    std::string_view text() const;
    std::span<const std::uint8_t> bytes() const;

    const std::string& url() const { return url_; }

private:
    explicit HttpRequest(std::string url);

    std::string url_;
    std::shared_ptr<Transfer> transfer_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

}  // namespace qv::net
