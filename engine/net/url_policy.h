// Which addresses the engine may fetch or hand to the system, decided in one place.
// Remote hosts are reached over HTTPS only; plain HTTP is kept for the loopback host (local
// tools and tests), and file:// for files on this machine. Leans on libcurl's URL parser, the
// same parser the transfer itself uses, so the check and the fetch read an address alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::net {

struct ParsedUrl {
    std::string url;     // normalised form (spaces and non-ASCII bytes percent-encoded)
    std::string scheme;  // lower case
    std::string host;    // lower case, "[::1]" for IPv6, empty for file://
    std::string path;    // file:// only: the file's path, percent-decoding undone
};

// Parses an absolute URL. On failure returns nothing and sets `reason`.
std::optional<ParsedUrl> parseUrl(std::string_view url, std::string& reason);

// True for 127.0.0.1, [::1] and localhost.
bool isLoopbackHost(std::string_view host);

// The address with control bytes replaced by '?', so a log line stays one line.
std::string printableUrl(std::string_view url);

// An address the HTTP client may fetch: https to any host, http to the loopback host only,
// file:// on this machine. On refusal returns nothing and sets `reason`.
std::optional<ParsedUrl> checkFetchUrl(std::string_view url, std::string& reason);

}  // namespace qv::net
