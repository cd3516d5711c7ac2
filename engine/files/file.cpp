// The File class over POSIX descriptors. Opening goes through O_NONBLOCK and a type check so
// that a pipe left in a file's place cannot hang the program, and opening for writing through
// O_NOFOLLOW so that a link planted in the data folder cannot redirect a write elsewhere.
#include "engine/files/file.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace qv::files {
namespace {

void logFailure(const char* verb, const std::string& path, int err) {
    log::error("Cannot " + std::string(verb) + " \"" + path + "\": " + std::strerror(err));
}

}  // namespace

std::optional<File> File::openWith(const std::string& path, int flags, const char* verb) {
    // Only a writer is kept off links: reading through one is ordinary.
    const int noFollow = (flags & O_ACCMODE) == O_RDONLY ? 0 : O_NOFOLLOW;
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | noFollow | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // O_NOFOLLOW reports a link at the path as ELOOP; say what it means.
        if (errno == ELOOP) {
            log::error("Cannot " + std::string(verb) + " \"" + path + "\": it is a symbolic link");
        } else {
            logFailure(verb, path, errno);
        }
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        log::error("Cannot " + std::string(verb) + " \"" + path + "\": it is not a regular file");
        return std::nullopt;
    }
    // Regular files never block; clear the flag so it cannot surprise a later reader.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return File(fd, path);
}

std::optional<File> File::create(const std::string& path) {
    // O_TRUNC does nothing to a pipe or a device, and the type check refuses those right after.
    return openWith(path, O_RDWR | O_CREAT | O_TRUNC, "create");
}

std::optional<File> File::open(const std::string& path, Access access) {
    return openWith(path, access == Access::ReadWrite ? O_RDWR : O_RDONLY, "open");
}

File::File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

File::~File() {
    close();
}

bool File::write(const void* data, std::size_t size) {
    if (fd_ < 0) {
        log::error("Cannot write to \"" + path_ + "\": the file is closed");
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            logFailure("write to", path_, n < 0 ? errno : EIO);
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::size_t> File::read(void* data, std::size_t size) {
    if (fd_ < 0) {
        log::error("Cannot read from \"" + path_ + "\": the file is closed");
        return std::nullopt;
    }
    char* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd_, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            logFailure("read from", path_, errno);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool File::seek(std::int64_t offset) {
    if (fd_ < 0 || offset < 0) {
        log::error("Cannot seek in \"" + path_ + "\" to " + std::to_string(offset) +
                   (fd_ < 0 ? ": the file is closed" : ": the offset is negative"));
        return false;
    }
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        logFailure("seek in", path_, errno);
        return false;
    }
    return true;
}

std::int64_t File::tell() const {
    if (fd_ < 0) return -1;
    return static_cast<std::int64_t>(::lseek(fd_, 0, SEEK_CUR));
}

std::int64_t File::size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool File::sync() {
    if (fd_ >= 0 && ::fsync(fd_) == 0) return true;
    logFailure("flush", path_, fd_ < 0 ? EBADF : errno);
    return false;
}

bool File::close() {
    if (fd_ < 0) return true;
    // POSIX leaves the descriptor closed even when close() reports EINTR: never retry it.
    const int rc = ::close(fd_);
    fd_ = -1;
    if (rc != 0 && errno != EINTR) {
        logFailure("close", path_, errno);
        return false;
    }
    return true;
}

}  // namespace qv::files
