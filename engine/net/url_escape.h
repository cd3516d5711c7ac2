// Percent-encoding of text for a URL query value. Leans on libcurl's curl_easy_escape.
#pragma once

#include <string>
#include <string_view>

namespace qv::net {

// Every byte other than the unreserved ASCII letters, digits and "-._~" becomes %XX (upper-case
// hex): UTF-8 text is encoded byte by byte, and space, '/', '&', '=', '?', '#', '%' and '+' are
// all escaped, so the result is safe as a query value.
std::string escapeUrl(std::string_view text);

}  // namespace qv::net
