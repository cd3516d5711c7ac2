// AtomicFile: the temporary name, its clean-up, and the steps of the commit in the order that
// makes the rename the moment the new file becomes visible.
#include "engine/files/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/files/file_ops.h"

namespace qv::files {
namespace {

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

}  // namespace

std::optional<AtomicFile> AtomicFile::begin(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) {
        log::error("Cannot write " + quoted(path) + ": it names a folder, not a file");
        return std::nullopt;
    }
    struct stat old {};
    const bool hadOld = ::stat(path.c_str(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode)) {
        log::error("Cannot write " + quoted(path) + ": it is not a regular file");
        return std::nullopt;
    }
    // A dot name, ending in neither the file's own extension nor any other, keeps the
    // half-written file out of "*.wav"-style listings.
    std::string temp =
        joinPath(folder, "." + base + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    auto file = File::create(temp);
    if (!file) return std::nullopt;
    if (hadOld) ::chmod(temp.c_str(), old.st_mode & 07777);
    return AtomicFile(std::move(*file), path, std::move(temp), folder);
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::move(other.path_)),
      temp_(std::move(other.temp_)),
      folder_(std::move(other.folder_)),
      done_(other.done_) {
    other.done_ = true;
}

AtomicFile::~AtomicFile() {
    if (done_) return;
    if (file_) file_->close();
    ::unlink(temp_.c_str());
}

bool AtomicFile::commit() {
    if (done_) {
        log::error("Cannot write " + quoted(path_) + " twice through one temporary file");
        return false;
    }
    done_ = true;
    bool ok = file_->sync();
    ok = file_->close() && ok;
    if (ok && ::rename(temp_.c_str(), path_.c_str()) != 0) {
        log::error("Cannot replace " + quoted(path_) + ": " + std::strerror(errno));
        ok = false;
    }
    if (!ok) {
        ::unlink(temp_.c_str());
        return false;
    }
    // The new name must reach the disk too, or a power cut could bring back the old file.
    return syncFolder(folder_);
}

}  // namespace qv::files
