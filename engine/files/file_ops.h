// Whole-file operations on full paths: create a folder, move and delete a file, write a
// small file atomically, read a small file, join a folder and a name. Leans on POSIX and
// std::filesystem. Each operation logs its failure with the path and the system's reason.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::files {

// `folder` joined with `name`; a `name` that is already a full path is returned as it is,
// so callers may pass either a bare name or a path they got from a listing.
std::string joinPath(std::string_view folder, std::string_view name);

// Creates the folder and any missing parents; true when it is a folder afterwards.
bool createFolder(const std::string& path);

// Moves a file or folder. Never replaces: when `to` exists the move fails and says so.
bool moveFile(const std::string& from, const std::string& to);
// The same move without logging: 0, or the errno value (EEXIST when `to` is taken).
int moveNoReplace(const std::string& from, const std::string& to);

// Deletes one file (never a folder). A missing file is an error: the caller meant one.
bool deleteFile(const std::string& path);

// True when something exists at the path (a dangling link counts: it occupies the name).
bool pathExists(const std::string& path);

// Writes the whole file through a temporary name in the same folder, forced to disk, then
// renamed over the old one, so a crash at any point leaves either the old file or the new
// one. An existing file keeps its permission bits.
bool writeFileAtomic(const std::string& path, std::string_view bytes);

// Reads a small regular file whole. Refuses files longer than `maxBytes` and anything that is
// not a regular file (a pipe in its place would otherwise block the caller forever).
std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes);

// Forces a folder's entries (a new or renamed file's name) to disk.
bool syncFolder(const std::string& folder);

}  // namespace qv::files
