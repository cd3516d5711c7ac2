// Configuring one libcurl transfer under the engine's fixed safety rules, and turning its
// outcome into the request's result and error text.
#include "engine/net/http_transfer.h"

#include "engine/core/log.h"
#include "engine/net/url_policy.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qv::net {
namespace {

// The body is kept whole in memory; past the cap the transfer is aborted (a write callback that
// takes fewer bytes than offered makes libcurl stop with CURLE_WRITE_ERROR).
size_t onData(char* data, size_t size, size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (length > t.options.maxReplyBytes - std::min(t.body.size(), t.options.maxReplyBytes)) {
        t.overCap = true;
        return 0;
    }
    t.body.append(data, length);
    return length;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    Transfer& t = *static_cast<Transfer*>(user);
    if (total > 0) {
        t.progress.store(std::clamp(static_cast<float>(now) / static_cast<float>(total), 0.0f, 1.0f),
                         std::memory_order_relaxed);
    }
    // Non-zero aborts the transfer: a dropped request stops even between polls of the thread.
    return t.cancelled.load(std::memory_order_relaxed) ? 1 : 0;
}

std::string curlErrorText(const Transfer& t, CURLcode code) {
    std::string text = std::string(curlLib().curl_easy_strerror(code)) + " (" + std::to_string(code) + ")";
    if (t.curlError[0] != '\0') text += ": " + std::string(t.curlError);
    return text;
}

}  // namespace

bool setUpTransfer(Transfer& t) {
    // libcurl reads a folder as an empty file and calls that a success.
    std::error_code ec;
    if (t.protocol == "file" && std::filesystem::is_directory(t.filePath, ec)) {
        failTransfer(t, "the address names a folder, not a file");
        return false;
    }
    t.easy = curlLib().curl_easy_init();
    if (!t.easy) {
        failTransfer(t, "libcurl could not make a transfer handle");
        return false;
    }
    CURL* h = t.easy;
    const auto ms = [](std::chrono::milliseconds d) { return static_cast<long>(d.count()); };
    bool ok = true;
    const auto set = [&](CURLoption option, auto value) { ok = ok && curlLib().curl_easy_setopt(h, option, value) == CURLE_OK; };

    set(CURLOPT_URL, t.url.c_str());
    set(CURLOPT_ERRORBUFFER, t.curlError);
    // Background threads must not get signals from libcurl's resolver.
    set(CURLOPT_NOSIGNAL, 1L);

    // The first request may use only the scheme the address was checked for; redirects may
    // lead to HTTPS only, so a secure address can never be turned into plain HTTP or a file.
    set(CURLOPT_PROTOCOLS_STR, t.protocol.c_str());
    set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);

    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!t.options.caFile.empty()) set(CURLOPT_CAINFO, t.options.caFile.c_str());
    // A proxy from the environment must not see loopback traffic.
    set(CURLOPT_NOPROXY, "127.0.0.1,::1,localhost");

    set(CURLOPT_CONNECTTIMEOUT_MS, ms(t.options.connectTimeout));
    set(CURLOPT_TIMEOUT_MS, ms(t.options.totalTimeout));
    // Refuses an announced length over the cap before any byte is read; onData catches the rest.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.maxReplyBytes));

    set(CURLOPT_WRITEFUNCTION, &onData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_XFERINFOFUNCTION, &onProgress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(&t));
    set(CURLOPT_NOPROGRESS, 0L);

    if (!ok) {
        curlLib().curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        failTransfer(t, "libcurl refused the transfer options");
        return false;
    }
    return true;
}

void finishTransfer(Transfer& t, CURLcode code) {
    long status = 0;
    curlLib().curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    curlLib().curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    t.responseCode = status;

    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        t.body.clear();
        failTransfer(t, "the reply is larger than the limit of " + std::to_string(t.options.maxReplyBytes) + " bytes");
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400) {
        // The first request's scheme was checked already, so after a redirect's answer this is
        // the redirect being refused. (A reply without a status line, HTTP/0.9, fails with the
        // same code but no status.)
        t.body.clear();
        failTransfer(t, "a redirect to an address other than https was refused: " + curlErrorText(t, code));
    } else if (code != CURLE_OK) {
        t.body.clear();
        failTransfer(t, curlErrorText(t, code));
    } else if (status >= 400) {
        // The body of an error answer stays readable: services often explain themselves there.
        failTransfer(t, "HTTP " + std::to_string(status));
    } else {
        t.progress.store(1.0f, std::memory_order_relaxed);
        t.done.store(true, std::memory_order_release);
    }
}

void failTransfer(Transfer& t, std::string reason, bool log) {
    if (log) qv::log::error("HTTP GET " + printableUrl(t.url) + " failed: " + reason);
    t.failed = true;
    t.error = std::move(reason);
    t.progress.store(1.0f, std::memory_order_relaxed);
    t.done.store(true, std::memory_order_release);
}

}  // namespace qv::net
