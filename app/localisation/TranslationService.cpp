// The translation request and reply, kept apart from the component so that the tools and the
// tests read them alike.
#include "app/localisation/TranslationService.h"

#include "app/common/AppSettings.h"

#include "engine/assets/data_root.h"
#include "engine/net/json_reader.h"
#include "engine/net/url_escape.h"

namespace qv::app::LanguageTranslator {

// The host goes in exactly as given, so pass one that checkServiceHost has returned. The language
// codes and the text are escaped, because a raw & or # in the text would end the q parameter
// early.
std::string translationUrl(std::string_view host, std::string_view sl, std::string_view tl, std::string_view text) {
    return "https://" + std::string(host) + "/translate_a/single?client=gtx&sl=" + net::escapeUrl(sl) +
           "&tl=" + net::escapeUrl(tl) + "&dt=t&q=" + net::escapeUrl(text);
}

std::optional<std::string> firstSegment(std::string_view reply) {
    const net::JsonResult json = net::readJson(reply, "the translation reply");
    if (!json) return std::nullopt;
    const nlohmann::json* at = &*json.document;
    // Each step checks for a non-empty array before it takes element 0, since indexing an empty or
    // non-array value is not defined here. A reply of [[["Ja","Yes"]]] goes down three levels and
    // ends at "Ja".
    for (int depth = 0; depth < 3; ++depth) {
        if (!at->is_array() || at->empty()) return std::nullopt;
        at = &(*at)[0];
    }
    if (!at->is_string()) return std::nullopt;
    return at->get<std::string>();
}

std::optional<std::string> checkServiceHost(std::string_view host, std::string& why) {
    std::string h(host);
    if (h.rfind("https://", 0) == 0) h = h.substr(8);
    while (!h.empty() && h.back() == '/') h.pop_back();
    if (h.empty()) {
        why =
            "no translation host is set (give one with --host, or translationHost in data/settings.json); nothing was "
            "sent";
        return std::nullopt;
    }
    if (h.find("://") != std::string::npos) {
        why = "the translation service is reached over https only, not " + std::string(host);
        return std::nullopt;
    }
    // A colon is not in this list, so "example.org:8443" passes with its port.
    if (h.find_first_of("/?#@ \t\r\n") != std::string::npos) {
        why = "the translation host is a host name (and port), not " + std::string(host);
        return std::nullopt;
    }
    return h;
}

std::string serviceHostSetting() {
    return appSetting("translationHost").value_or(std::string());
}

}  // namespace qv::app::LanguageTranslator
