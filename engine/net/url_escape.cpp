// URL escaping through libcurl, which has done this correctly for a long time.
#include "engine/net/url_escape.h"

#include "engine/core/log.h"

#include "engine/net/curl_library.h"

#include <climits>

namespace qv::net {

std::string escapeUrl(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > static_cast<std::size_t>(INT_MAX) / 3) {
        qv::log::error("escapeUrl: the text is too long to escape");
        return {};
    }
    std::string why;
    if (!openCurl(why)) {
        qv::log::error("escapeUrl: " + why);
        return {};
    }
    // libcurl ignores the handle here (and allows none) since 7.82.
    char* escaped = curlLib().curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) {
        qv::log::error("escapeUrl: out of memory");
        return {};
    }
    std::string out(escaped);
    curlLib().curl_free(escaped);
    return out;
}

}  // namespace qv::net
