// The app's settings file, data/settings.json: the store page address, the host of the
// translation service that the authoring tools use, and the folder of the file-loading sound
// player, and the size of the crowd in the Haram. The file is checked whole when the app starts, so that a broken one
// is reported at once, with where it is broken, rather than only when a setting is first needed. Leans on the data root
// and the strict data reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::app {

struct AppSettings {
    std::string storePageUrl;        // https only
    std::string storePageHost;       // the host every opened store address must be on
    std::string pushServiceUrl;      // https, or empty: no push stream is subscribed to
    std::string translationHost;     // a host name, no scheme or path; empty: none
    std::string ambientSoundFolder;  // relative to the data root
    int crowdSize = 0;               // pilgrims walking in the Haram; 0: none
};

// Reads and checks data/settings.json. False at the first fault, with `error` saying where and
// what, in the data reader's form ("data/settings.json:3:22: $.storePageUrl: ...").
bool readAppSettings(AppSettings& out, std::string& error);

// For start-up: reads the file and logs its first fault as one error line. True when it is whole.
bool checkAppSettings();

// One setting by its key, for the parts that need just that one. Nothing when the file is
// broken (start-up has said where, once) or the key is not a setting.
std::optional<std::string> appSetting(std::string_view key);
// The same for a setting that is a whole number.
std::optional<int> appWholeSetting(std::string_view key);

}  // namespace qv::app
