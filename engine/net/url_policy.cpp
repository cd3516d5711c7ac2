// Address checks for the HTTP client and for opening a URL in the system.
#include "engine/net/url_policy.h"

#include "engine/net/curl_library.h"

#include <algorithm>
#include <memory>

namespace qv::net {
namespace {

struct UrlHandleFree {
    void operator()(CURLU* h) const { curlLib().curl_url_cleanup(h); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleFree>;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return s;
}

// Reads one part; a part the URL does not have reads as empty.
std::string getPart(CURLU* h, CURLUPart part, unsigned int flags = 0) {
    char* value = nullptr;
    if (curlLib().curl_url_get(h, part, &value, flags) != CURLUE_OK || value == nullptr) return {};
    std::string out(value);
    curlLib().curl_free(value);
    return out;
}

}  // namespace

std::optional<ParsedUrl> parseUrl(std::string_view url, std::string& reason) {
    // Control bytes (a NUL would cut the C string short, a newline could split a log line or a
    // request line) have no place in an address.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) {
            reason = "the address contains a control character";
            return std::nullopt;
        }
    }
    if (!openCurl(reason)) return std::nullopt;
    UrlHandle h(curlLib().curl_url());
    if (!h) {
        reason = "out of memory";
        return std::nullopt;
    }
    // Spaces and non-ASCII bytes are percent-encoded rather than refused, so that a file path
    // with a space or an Arabic folder name still makes a valid file:// address.
    std::string text(url);
    CURLUcode rc = curlLib().curl_url_set(h.get(), CURLUPART_URL, text.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE);
    if (rc != CURLUE_OK) {
        reason = std::string("not a valid address (") + curlLib().curl_url_strerror(rc) + ")";
        return std::nullopt;
    }
    ParsedUrl parsed;
    parsed.url = getPart(h.get(), CURLUPART_URL);
    parsed.scheme = lower(getPart(h.get(), CURLUPART_SCHEME));
    parsed.host = lower(getPart(h.get(), CURLUPART_HOST));
    if (parsed.scheme == "file") parsed.path = getPart(h.get(), CURLUPART_PATH, CURLU_URLDECODE);
    return parsed;
}

std::string printableUrl(std::string_view url) {
    std::string out(url);
    std::replace_if(
        out.begin(), out.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
    return out;
}

bool isLoopbackHost(std::string_view host) {
    std::string h = lower(std::string(host));
    return h == "127.0.0.1" || h == "[::1]" || h == "localhost";
}

std::optional<ParsedUrl> checkFetchUrl(std::string_view url, std::string& reason) {
    std::optional<ParsedUrl> parsed = parseUrl(url, reason);
    if (!parsed) return std::nullopt;
    const std::string& scheme = parsed->scheme;
    if (scheme == "https") return parsed;
    if (scheme == "file") {
        // The parser already turns file://localhost/ into file:/// and refuses other hosts.
        if (parsed->host.empty()) return parsed;
        reason = "file:// addresses must name a file on this machine";
        return std::nullopt;
    }
    if (scheme == "http") {
        if (isLoopbackHost(parsed->host)) return parsed;
        reason = "plain http is allowed only to the loopback host; use https";
        return std::nullopt;
    }
    reason = "the scheme \"" + scheme + "\" is not allowed (https, loopback http and file only)";
    return std::nullopt;
}

}  // namespace qv::net
