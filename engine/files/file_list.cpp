// Pattern matching and the recursive listing. The matcher backtracks to the last '*' only,
// which keeps it linear-times-pattern even on names built to make naive globbing explode.
#include "engine/files/file_list.h"

#include "engine/core/log.h"

#include <algorithm>
#include <filesystem>

namespace qv::files {
namespace {

// Bytes of the character starting at text[at]: the lead byte and its continuation bytes.
std::size_t characterLength(std::string_view text, std::size_t at) {
    std::size_t n = 1;
    while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

bool matchesPattern(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += characterLength(name, n);
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // Let the last '*' swallow one more character and try again from there.
            p = starP + 1;
            starN += characterLength(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> listFiles(const std::string& folder, std::string_view pattern) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        log::error("Cannot list the folder \"" + folder + "\": " + ec.message());
        return found;
    }
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            log::error("Cannot list the folder \"" + folder + "\": " + ec.message());
            break;
        }
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        const std::string path = it->path().string();
        if (matchesPattern(pattern, it->path().filename().string())) found.push_back(path);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace qv::files
