// Finding, creating and guarding the data folder. Every operation on an outside name goes
// through dataPath(), so the guard is in one place and cannot be skipped by a new operation.
#include "engine/files/data_folder.h"

#include "engine/core/log.h"
#include "engine/files/file_name.h"
#include "engine/files/file_ops.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace qv::files {
namespace {

// Picks the data folder from the command line, the environment or the account database, creates
// it, and keeps its absolute path in one process-wide string. Until initDataFolder() succeeds that
// string is empty and dataPath() refuses every name, so the operations at the end return false
// without reaching the disk.
constexpr std::string_view kAppFolder = "qorvath";
constexpr std::string_view kOption = "--data-dir";

std::string& recordedFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string resolveDataFolder(const std::optional<std::string>& cliDir, const EnvLookup& env) {
    if (cliDir && !cliDir->empty()) return *cliDir;
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
        return joinPath(*xdg, kAppFolder);
    }
    if (auto home = env("HOME"); home && !home->empty()) {
        return joinPath(joinPath(*home, ".local/share"), kAppFolder);
    }
    return {};
}

std::string resolveDataFolder(const std::optional<std::string>& cliDir) {
    return resolveDataFolder(cliDir, [](const char* name) -> std::optional<std::string> {
        // A variable set to nothing counts as unset, so an empty HOME also falls back to the
        // account database.
        if (const char* value = std::getenv(name); value && *value) return std::string(value);
        if (std::string_view(name) == "HOME") {
            if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
                return std::string(pw->pw_dir);
            }
        }
        return std::nullopt;
    });
}

// The first occurrence wins. "--data-dir=" yields an empty string, which resolveDataFolder()
// treats as not given.
std::optional<std::string> dataDirFromArgs(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == kOption) {
            if (i + 1 < argc) return std::string(argv[i + 1]);
            log::error("The option --data-dir needs a folder after it; using the default folder");
            return std::nullopt;
        }
        // The option has 10 characters, so the first 11 must include the '=' and the value starts
        // at index 11: "--data-dir=/tmp/a" gives "/tmp/a", while "--data-dirs" does not match.
        if (arg.size() > kOption.size() && arg.substr(0, kOption.size() + 1) == "--data-dir=") {
            return std::string(arg.substr(kOption.size() + 1));
        }
    }
    return std::nullopt;
}

bool initDataFolder(const std::string& folder) {
    if (folder.empty()) {
        log::error("No persistent data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set");
        return false;
    }
    std::error_code ec;
    // An absolute path keeps its meaning if the working directory changes later. Normalising works
    // on the text alone, without resolving links: "/a/./b/../c/" becomes "/a/c/", and the loop
    // below trims it to "/a/c".
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec).lexically_normal();
    if (ec) {
        log::error("Cannot use the data folder \"" + folder + "\": " + ec.message());
        return false;
    }
    std::string path = absolute.string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Must be asked before createFolder(), or a new folder would pass for an old one and miss its
    // private mode. A folder that was already there keeps its permissions.
    const bool existed = pathExists(path);
    if (!createFolder(path)) return false;
    // Recordings of the user's voice are nobody else's business.
    if (!existed) ::chmod(path.c_str(), 0700);
    recordedFolder() = path;
    return true;
}

// The reference is to the live string, so a later successful initDataFolder() changes what its
// holder sees.
const std::string& dataFolder() {
    return recordedFolder();
}

std::optional<std::string> dataPath(std::string_view name) {
    std::string why;
    if (!isPlainFileName(name, &why)) {
        log::error("Refused file name \"" + printableName(name) + "\": " + why +
                   "; only a plain file name inside the data folder is allowed");
        return std::nullopt;
    }
    if (dataFolder().empty()) {
        log::error("Cannot use the file \"" + std::string(name) + "\": the data folder has not been set up");
        return std::nullopt;
    }
    return joinPath(dataFolder(), name);
}

// False covers a refused name as well as a missing file; only the log tells them apart.
bool existsInData(std::string_view name) {
    const auto path = dataPath(name);
    return path && pathExists(*path);
}

// Both names are checked before either result is tested, so two bad names give two error lines.
bool renameInData(std::string_view from, std::string_view to) {
    const auto fromPath = dataPath(from);
    const auto toPath = dataPath(to);
    return fromPath && toPath && moveFile(*fromPath, *toPath);
}

bool deleteInData(std::string_view name) {
    const auto path = dataPath(name);
    return path && deleteFile(*path);
}

bool writeInData(std::string_view name, std::string_view bytes) {
    const auto path = dataPath(name);
    return path && writeFileAtomic(*path, bytes);
}

}  // namespace qv::files
