// The main thread's side of an HTTP GET: checks the address, hands the transfer to the network
// thread and reads the result once the transfer says it is done.
#include "engine/net/http_request.h"

#include "engine/net/http_transfer.h"
#include "engine/net/http_worker.h"
#include "engine/net/url_policy.h"

#include <cassert>

namespace qv::net {
namespace {

// error() returns a reference, so the unfinished case needs a string that outlives the call.
const std::string kEmpty;

}  // namespace

HttpRequest::HttpRequest(std::string url) : url_(std::move(url)), transfer_(std::make_shared<Transfer>()) {}

std::shared_ptr<HttpRequest> HttpRequest::get(std::string url, HttpOptions options) {
    assert(options.connectTimeout.count() > 0 && options.totalTimeout.count() > 0);
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
    Transfer& t = *request->transfer_;
    t.options = options;
    std::string reason;
    std::optional<ParsedUrl> checked = checkFetchUrl(request->url_, reason);
    if (!checked) {
        // failTransfer() logs t.url, so it is filled in even for a refused address, which is never
        // queued.
        t.url = request->url_;
        failTransfer(t, "refused: " + reason);
        return request;
    }
    t.url = std::move(checked->url);
    t.protocol = std::move(checked->scheme);
    t.filePath = std::move(checked->path);
    // The address and options must be complete here: once queued, the network thread reads them
    // without a lock.
    startTransfer(request->transfer_);
    return request;
}

HttpRequest::~HttpRequest() {
    if (!transfer_->done.load(std::memory_order_acquire)) {
        // The flag is set before the wake; the other way round, the network thread could miss it
        // and sleep again for up to a second.
        transfer_->cancelled.store(true);
        wakeNetworkThread();
    }
}

bool HttpRequest::isDone() const {
    return transfer_->done.load(std::memory_order_acquire);
}

float HttpRequest::progress() const {
    return transfer_->progress.load(std::memory_order_relaxed);
}

bool HttpRequest::isError() const {
    // isDone() comes first: its acquire load makes the plain `failed` field safe to read.
    return isDone() && transfer_->failed;
}

const std::string& HttpRequest::error() const {
    return isDone() ? transfer_->error : kEmpty;
}

long HttpRequest::responseCode() const {
    return isDone() ? transfer_->responseCode : 0;
}

std::string_view HttpRequest::text() const {
    return isDone() ? std::string_view(transfer_->body) : std::string_view();
}

// The span borrows the transfer's body, so it must not outlive the request.
std::span<const std::uint8_t> HttpRequest::bytes() const {
    std::string_view body = text();
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

}  // namespace qv::net
