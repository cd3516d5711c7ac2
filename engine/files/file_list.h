// Listing the files of a folder tree by a name pattern, as the recordings list does with
// "*.wav" and the catalogue with "Reored*". Leans on std::filesystem.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::files {

// Glob-like match of a whole file name: '*' stands for any run of characters (also none),
// '?' for exactly one character (a UTF-8 sequence counts as one); everything else matches
// itself, case and all, as file names do on this system.
bool matchesPattern(std::string_view pattern, std::string_view name);

// Full paths of the regular files in `folder` and all its subfolders whose own name matches
// `pattern`, sorted byte-wise so every run lists them in the same order. Links to folders are
// not followed (a link back up would list forever); unreadable subfolders are skipped. A
// missing or unreadable `folder` logs an error and lists nothing.
std::vector<std::string> listFiles(const std::string& folder, std::string_view pattern);

}  // namespace qv::files
