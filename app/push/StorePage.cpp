// The store page's settings and the check on every address before it is opened.
#include "app/push/StorePage.h"

#include <optional>

#include "app/common/AppSettings.h"
#include "engine/core/log.h"
#include "engine/net/open_url.h"
#include "engine/net/url_policy.h"

namespace qv::app {
namespace {

// Changes A to Z and leaves other bytes alone, whatever the locale. Here it lowers the
// storePageHost setting; the parsed host is compared as parseUrl returns it.
std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

bool openStoreAddress(const std::string& url) {
    const std::optional<std::string> host = appSetting("storePageHost");
    // Without a host setting there is nothing to compare with, so nothing opens.
    if (!host) return false;
    std::string reason;
    const std::optional<net::ParsedUrl> parsed = net::parseUrl(url, reason);
    if (parsed && parsed->scheme != "https")
        reason = "only https addresses are opened";
    else if (parsed && parsed->host != lowerCase(*host))
        reason = "its host is not " + *host;
    // reason carries the outcome of all the checks: parseUrl fills it, or one of the two tests
    // above does.
    if (!parsed || !reason.empty()) {
        log::error("Store page: refused \"" + net::printableUrl(url) + "\": " + reason);
        return false;
    }
    // Opens the parsed form, the one that was checked, rather than the text passed in.
    return net::openUrl(parsed->url);
}

bool openStorePage() {
    const std::optional<std::string> url = appSetting("storePageUrl");
    return url && openStoreAddress(*url);
}

}  // namespace qv::app
