// A file that appears whole or not at all: it is written under a temporary name in its own
// folder and put in place only when finished, forced to disk first, so that a crash or a kill at
// any moment leaves either the old file or the new one, never a torn one. writeFileAtomic
// (file_ops.h) writes a small file through it in one go; the WAV writer streams through it.
// Leans on File and POSIX rename.
#pragma once

#include <optional>
#include <string>

#include "engine/files/file.h"

namespace qv::files {

class AtomicFile {
public:
    // Opens the temporary file for `path`. An existing file at `path` keeps its permission bits
    // in the new one; anything but a regular file there is refused. Null after an error line.
    static std::optional<AtomicFile> begin(const std::string& path);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&&) = delete;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // Without a commit the temporary file goes and the old file stays as it was.
    ~AtomicFile();

    // Where to write: the temporary file, open for writing, seeking and reading.
    File& file() { return *file_; }
    // Forces the bytes to disk, closes the file, renames it over `path` and forces the folder's
    // entry to disk. False, after an error line, when any step fails; the old file then stays.
    bool commit();

    const std::string& path() const { return path_; }

private:
    AtomicFile(File file, std::string path, std::string temp, std::string folder)
        : file_(std::move(file)), path_(std::move(path)), temp_(std::move(temp)), folder_(std::move(folder)) {}

    std::optional<File> file_;
    std::string path_;
    std::string temp_;
    std::string folder_;
    bool done_ = false;
};

}  // namespace qv::files
