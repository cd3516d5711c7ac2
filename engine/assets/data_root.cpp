// The data root and the file reading that every data loader shares.
#include "engine/assets/data_root.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace qv::assets {
namespace {

// Decides where data files live, which relative paths data may name, and how a file is read whole
// and named in messages. dataRoot works out the folder anew on each call, and dataPath and
// displayPath build on it, so a changed root shows at the next call. The mutex guards the override
// folder that setDataRoot writes. isSafeDataPath only judges a path: dataPath does not call it, so
// paths taken from data have to be checked first.
std::mutex& rootMutex() {
    static std::mutex m;
    return m;
}

// Hands out a reference, so hold rootMutex for as long as it is used. Empty means that no override
// is set.
std::string& rootOverride() {
    static std::string root;
    return root;
}

// displayPath expects a '/' right after the root, so "/srv/data/" has to become "/srv/data". A
// lone "/" is kept.
std::string withoutTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

std::string dataRoot() {
    {
        std::lock_guard lock(rootMutex());
        if (!rootOverride().empty()) return rootOverride();
    }
    if (const char* env = std::getenv("QORVATH_DATA"); env && *env) return withoutTrailingSlash(env);
    return std::string(QV_SOURCE_DIR) + "/data";
}

void setDataRoot(std::string folder) {
    std::lock_guard lock(rootMutex());
    rootOverride() = folder.empty() ? std::string() : withoutTrailingSlash(std::move(folder));
}

// "Rock.OBJ" matches ".obj". The casts to unsigned char matter because std::tolower is undefined
// for negative char values.
bool hasExtension(std::string_view path, std::string_view extension) {
    if (path.size() < extension.size()) return false;
    const std::string_view tail = path.substr(path.size() - extension.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != std::tolower(static_cast<unsigned char>(extension[i])))
            return false;
    return true;
}

bool isSafeDataPath(std::string_view path, std::string& why) {
    if (path.empty()) {
        why = "the path is empty";
        return false;
    }
    if (path.front() == '/') {
        why = "the path must be relative to the data folder, not absolute";
        return false;
    }
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        why = "the path must use '/' between its parts";
        return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" start becomes 2, equal to the size, and the
    // last part comes out empty and is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            why = "the path may not have empty, '.' or '..' parts";
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string dataPath(const std::string& relative) {
    if (!relative.empty() && relative.front() == '/') return relative;
    return dataRoot() + "/" + relative;
}

std::string displayPath(const std::string& fullPath) {
    const std::string root = dataRoot();
    // With the root "/srv/data", "/srv/data/scenes/main.json" is shown as "data/scenes/main.json".
    // The test for '/' keeps "/srv/database/x" from counting as inside the root, and the size test
    // comes first so that the index is in range.
    if (fullPath.size() > root.size() + 1 && fullPath.compare(0, root.size(), root) == 0 &&
        fullPath[root.size()] == '/') {
        const std::size_t slash = root.find_last_of('/');
        const std::string folder = slash == std::string::npos ? root : root.substr(slash + 1);
        return folder + fullPath.substr(root.size());
    }
    return fullPath;
}

bool readDataFile(const std::string& fullPath, std::size_t maxBytes, std::string& out, std::string& error) {
    namespace fs = std::filesystem;
    const std::string shown = displayPath(fullPath);
    std::error_code ec;
    const fs::file_status st = fs::status(fullPath, ec);
    if (ec || !fs::exists(st)) {
        error = shown + ": the file does not exist";
        return false;
    }
    if (!fs::is_regular_file(st)) {
        error = shown + ": not a regular file";
        return false;
    }
    const auto size = fs::file_size(fullPath, ec);
    // When the size cannot be told, reading goes on and the limit is enforced by the loop below.
    if (!ec && size > maxBytes) {
        error = shown + ": the file is " + std::to_string(size) + " bytes, more than the limit of " +
                std::to_string(maxBytes);
        return false;
    }
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = shown + ": the file cannot be opened";
        return false;
    }
    // Read at most one byte past the limit: the file may have grown since it was measured.
    out.clear();
    char buf[1 << 16];
    // Each pass adds at most 65536 bytes and the loop stops once the limit is passed, so a growing
    // file costs no more than one buffer extra.
    while (in && out.size() <= maxBytes) {
        in.read(buf, sizeof buf);
        out.append(buf, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end also sets the stream's fail bit, so only bad() tells a real read error from
    // a normal finish.
    if (in.bad()) {
        error = shown + ": the file cannot be read";
        return false;
    }
    if (out.size() > maxBytes) {
        error = shown + ": the file is more than the limit of " + std::to_string(maxBytes) + " bytes";
        out.clear();
        return false;
    }
    return true;
}

}  // namespace qv::assets
