// ambientSoundFolder: the setting, its override, and the checks on both.
#include "app/guidance/AmbientSoundFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/common/AppSettings.h"
#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/net/url_escape.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

// The folder as the settings file names it, relative to the data root; empty after an error line.
std::string folderFromSettings() {
    AppSettings settings;
    std::string error;
    if (!readAppSettings(settings, error)) {
        log::error("Ambient sound: " + error + "; no ambient sound folder");
        return {};
    }
    return settings.ambientSoundFolder;
}

}  // namespace

std::string ambientSoundFolder() {
    std::string folder;
    // An override that is set but empty counts as unset. A usable one keeps the settings file from
    // being read at all.
    if (const char* env = std::getenv(kAmbientDirVariable); env && *env)
        folder = env;
    else
        folder = folderFromSettings();
    if (folder.empty()) return {};

    std::error_code ec;
    fs::path path = fs::path(folder).is_absolute() ? fs::path(folder) : fs::path(assets::dataPath(folder));
    path = fs::absolute(path, ec).lexically_normal();
    // The first test catches a failure to make the path absolute; is_directory then reports
    // through the same code instead of throwing.
    if (ec || !fs::is_directory(path, ec)) {
        log::error("Ambient sound: the folder " + path.string() + " does not exist; no ambient sound file plays");
        return {};
    }
    // Normalising keeps a trailing slash, so it is stripped here, except when the whole path is
    // "/".
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string fileAddressOfFolder(const std::string& absoluteFolder) {
    std::string address = "file://";
    for (const fs::path& part : fs::path(absoluteFolder).relative_path()) {
        // A path ending in a slash yields an empty last part, which would double the slash.
        if (part.empty()) continue;
        address += "/" + net::escapeUrl(part.string());
    }
    return address + "/";
}

}  // namespace qv::app
