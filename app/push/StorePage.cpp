// The store page's settings and the check on every address before it is opened.
#include "app/push/StorePage.h"

#include <optional>

#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/net/json_reader.h"
#include "engine/net/open_url.h"
#include "engine/net/url_policy.h"

namespace qv::app {
namespace {

constexpr const char* kSettingsFile = "settings.json";
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

std::optional<std::string> appSetting(const char* key) {
    const std::string file = assets::dataPath(kSettingsFile);
    std::string text, error;
    if (!assets::readDataFile(file, kMaxSettingsBytes, text, error)) {
        log::error("Store page: " + error);
        return std::nullopt;
    }
    const net::JsonResult json = net::readJson(text, assets::displayPath(file));
    if (!json) return std::nullopt;  // the reader has logged where the file is broken
    const nlohmann::json& settings = *json.document;
    if (!settings.is_object() || !settings.contains(key) || !settings.at(key).is_string()) {
        log::error("Store page: " + assets::displayPath(file) + " names no " + key + " (a string)");
        return std::nullopt;
    }
    return settings.at(key).get<std::string>();
}

bool openStoreAddress(const std::string& url) {
    const std::optional<std::string> host = appSetting("storePageHost");
    if (!host) return false;
    std::string reason;
    const std::optional<net::ParsedUrl> parsed = net::parseUrl(url, reason);
    if (parsed && parsed->scheme != "https") reason = "only https addresses are opened";
    else if (parsed && parsed->host != lowerCase(*host)) reason = "its host is not " + *host;
    if (!parsed || !reason.empty()) {
        log::error("Store page: refused \"" + net::printableUrl(url) + "\": " + reason);
        return false;
    }
    return net::openUrl(parsed->url);
}

bool openStorePage() {
    const std::optional<std::string> url = appSetting("storePageUrl");
    return url && openStoreAddress(*url);
}

}  // namespace qv::app
