// Reading data/settings.json with the data reader, key by key.
#include "app/common/AppSettings.h"

#include <string_view>
#include <vector>

#include "engine/assets/data_root.h"
#include "engine/assets/data_source.h"
#include "engine/assets/json_document.h"
#include "engine/core/log.h"
#include "engine/scene/crowd/crowd_root.h"

namespace qv::app {
namespace {

// Reads the settings through two tables, one for strings and one for whole numbers, that tie each
// JSON key to an AppSettings member and its check. readAppSettings parses the file, checks each
// member against the tables, then confirms that no key is absent before handing over the result.
// The single-setting getters run that whole read again on each call, so one bad entry makes every
// setting unavailable. A new setting needs a member in AppSettings and a row in the matching
// table.
constexpr const char* kSettingsFile = "settings.json";
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

struct Setting {
    const char* key;
    // A pointer to member lets one loop fill whichever string field the row names.
    std::string AppSettings::*field;
    // Empty when the text will do; otherwise what was expected.
    std::string (*check)(const std::string& text);
};

std::string httpsAddress(const std::string& text) {
    return text.starts_with("https://") && text.size() > 8 ? std::string() : "expected an https:// address";
}

// A host name, with a port if need be ("translate.example.org", "127.0.0.1:8443").
std::string hostName(const std::string& text) {
    const std::size_t colon = text.find(':');
    const std::string name = text.substr(0, colon);
    const std::string port = colon == std::string::npos ? "1" : text.substr(colon + 1);
    const bool portOk = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos;
    return !name.empty() && name.find_first_of("/:@ ?#") == std::string::npos && portOk
               ? std::string()
               : "expected a host name without a scheme or a path";
}

std::string httpsAddressOrNone(const std::string& text) {
    // Empty text means the service is not used, so it skips the address check.
    return text.empty() ? std::string() : httpsAddress(text);
}
std::string hostNameOrNone(const std::string& text) {
    return text.empty() ? std::string() : hostName(text);
}

std::string dataFolder(const std::string& text) {
    std::string why;
    // The call in the condition finishes before the message is built, so why is already filled in
    // when it is appended.
    return assets::isSafeDataPath(text, why) ? std::string() : "expected a folder inside the data folder: " + why;
}

const Setting kSettings[] = {
    {"storePageUrl", &AppSettings::storePageUrl, httpsAddress},
    {"storePageHost", &AppSettings::storePageHost, hostName},
    {"pushServiceUrl", &AppSettings::pushServiceUrl, httpsAddressOrNone},
    {"translationHost", &AppSettings::translationHost, hostNameOrNone},
    {"ambientSoundFolder", &AppSettings::ambientSoundFolder, dataFolder},
};

// A whole number from `least` to `most`.
struct WholeSetting {
    // Both bounds are inclusive.
    const char* key;
    int AppSettings::*field;
    int least;
    int most;
};

const WholeSetting kWholeSettings[] = {
    // The peak of the season on a desktop is 35,000; a slower machine sets fewer.
    {"crowdSize", &AppSettings::crowdSize, 0, CrowdRoot::kMostAgents},
};

const WholeSetting* wholeSettingNamed(std::string_view key) {
    for (const WholeSetting& s : kWholeSettings)
        if (key == s.key) return &s;
    return nullptr;
}

std::string at(const std::string& file, int line, int column, const std::string& path) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + path + ": ";
}

const Setting* settingNamed(std::string_view key) {
    for (const Setting& s : kSettings)
        if (key == s.key) return &s;
    return nullptr;
}

}  // namespace

bool readAppSettings(AppSettings& out, std::string& error) {
    const std::string path = assets::dataPath(kSettingsFile);
    const std::string file = assets::displayPath(path);
    std::string text;
    if (!assets::readDataFile(path, kMaxSettingsBytes, text, error)) return false;
    assets::JsonValue root;
    assets::JsonError bad;
    if (!assets::parseJson(text, root, bad)) {
        error = file + ":" + std::to_string(bad.line) + ":" + std::to_string(bad.column) + ": " + bad.message;
        return false;
    }
    if (!root.isObject()) {
        error = at(file, root.line, root.column, "$") + "expected an object of settings, found " +
                assets::describeJson(root);
        return false;
    }
    // Filled apart from out, so a failure at any point leaves the caller's settings untouched.
    AppSettings read;
    for (const assets::JsonMember& m : root.members) {
        const std::string where = at(file, m.value.line, m.value.column, "$" + assets::jsonPathKey(m.key));
        if (const WholeSetting* w = wholeSettingNamed(m.key)) {
            const assets::JsonValue& v = m.value;
            // For crowdSize, 0 is accepted, while -1, 2.5 and the string "100" are refused.
            if (!v.isNumber() || !v.integral || v.integer < w->least || v.integer > w->most) {
                error = where + "expected a whole number from " + std::to_string(w->least) + " to " +
                        std::to_string(w->most) + ", found " + assets::describeJson(v);
                return false;
            }
            // The range check above has kept the value between two ints, so the cast loses
            // nothing.
            read.*(w->field) = int(v.integer);
            continue;
        }
        const Setting* s = settingNamed(m.key);
        if (!s) {
            std::vector<std::string> names;
            for (const Setting& known : kSettings) names.push_back(known.key);
            for (const WholeSetting& known : kWholeSettings) names.push_back(known.key);
            // The position is that of the key, not of its value, since the key is what is wrong.
            // Names from both tables are offered for the suggestion.
            error = at(file, m.line, m.column, "$" + assets::jsonPathKey(m.key)) + "there is no setting \"" + m.key +
                    "\"" + assets::didYouMean(m.key, names);
            return false;
        }
        if (!m.value.isString()) {
            error = where + "expected a string, found " + assets::describeJson(m.value);
            return false;
        }
        // An empty answer from the check means the text passed.
        if (const std::string why = s->check(m.value.text); !why.empty()) {
            error = where + why + ", found \"" + m.value.text + "\"";
            return false;
        }
        read.*(s->field) = m.value.text;
    }
    // Every key of both tables must be present, even one that may be empty: pushServiceUrl can be
    // "" but cannot be left out. A missing key has no place of its own, so the error points at the
    // root object.
    std::vector<const char*> keys;
    for (const Setting& s : kSettings) keys.push_back(s.key);
    for (const WholeSetting& s : kWholeSettings) keys.push_back(s.key);
    for (const char* key : keys) {
        if (!root.find(key)) {
            error = at(file, root.line, root.column, "$") + "the setting " + key + " is missing";
            return false;
        }
    }
    out = std::move(read);
    return true;
}

bool checkAppSettings() {
    AppSettings settings;
    std::string error;
    if (readAppSettings(settings, error)) return true;
    log::error("Settings: " + error);
    return false;
}

std::optional<std::string> appSetting(std::string_view key) {
    const Setting* s = settingNamed(key);
    AppSettings settings;
    std::string error;
    // An unknown key stops here before the file is read, which leaves error empty and the log line
    // without a reason. Only the string table is searched, so "crowdSize" yields nothing.
    if (!s || !readAppSettings(settings, error)) {
        log::info("Settings: " + std::string(key) + " is taken as unset" + (error.empty() ? "" : ": " + error));
        return std::nullopt;
    }
    return settings.*(s->field);
}

std::optional<int> appWholeSetting(std::string_view key) {
    const WholeSetting* w = wholeSettingNamed(key);
    AppSettings settings;
    std::string error;
    // The same order as in appSetting, over the whole-number table. A stored 0 comes back as a
    // value, distinct from nullopt.
    if (!w || !readAppSettings(settings, error)) {
        log::info("Settings: " + std::string(key) + " is taken as unset" + (error.empty() ? "" : ": " + error));
        return std::nullopt;
    }
    return settings.*(w->field);
}

}  // namespace qv::app
