// Picks a free dated name and moves the store's files there. Each move refuses to replace,
// so two runs that hit a damaged store in the same second cannot overwrite each other's
// evidence.
#include "engine/prefs/store_aside.h"

#include "engine/files/file_ops.h"

#include <cerrno>
#include <cstring>

namespace qv::prefs {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxTries = 1000;

bool nameIsFree(const std::string& candidate) {
    if (files::pathExists(candidate)) return false;
    for (const char* suffix : kCompanions) {
        if (files::pathExists(candidate + suffix)) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> moveStoreAside(const std::string& path, std::time_t when, std::string* why) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;

    for (int n = 1; n <= kMaxTries; ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (!nameIsFree(candidate)) continue;
        const int err = files::moveNoReplace(path, candidate);
        if (err == EEXIST) continue;  // taken between the check and the move
        if (err != 0) {
            if (why) *why = std::strerror(err);
            return std::nullopt;
        }
        for (const char* suffix : kCompanions) {
            if (!files::pathExists(path + suffix)) continue;
            const int companionErr = files::moveNoReplace(path + suffix, candidate + suffix);
            if (companionErr != 0) {
                if (why) {
                    *why = "moved the store to \"" + candidate + "\" but not its \"" + suffix +
                           "\" file: " + std::strerror(companionErr);
                }
                return std::nullopt;
            }
        }
        return candidate;
    }
    if (why) *why = "no free name after " + std::to_string(kMaxTries) + " tries";
    return std::nullopt;
}

}  // namespace qv::prefs
