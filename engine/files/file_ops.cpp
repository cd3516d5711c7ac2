// Whole-file operations. Moves use renameat2(RENAME_NOREPLACE) so that checking for a free
// name and taking it are one step; where a file system lacks that flag, link + unlink gives
// the same guarantee for files.
#include "engine/files/file_ops.h"

#include "engine/core/log.h"
#include "engine/files/atomic_file.h"
#include "engine/files/file.h"

#include <cerrno>
#include <cstdio>  // renameat2
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::files {
namespace {

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

void logFailure(const std::string& what, int err) {
    log::error("Cannot " + what + ": " + std::strerror(err));
}

}  // namespace

std::string joinPath(std::string_view folder, std::string_view name) {
    if (folder.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

bool createFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path)) return true;
    logFailure("create the folder " + quoted(path), ec ? ec.value() : ENOTDIR);
    return false;
}

int moveNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return err;
    // The file system cannot rename without replacing: a hard link fails on an existing
    // name just the same, and then the old name goes.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) != 0) {
        const int unlinkErr = errno;
        ::unlink(to.c_str());
        return unlinkErr;
    }
    return 0;
}

bool moveFile(const std::string& from, const std::string& to) {
    const int err = moveNoReplace(from, to);
    if (err == 0) return true;
    if (err == EEXIST) {
        log::error("Cannot move " + quoted(from) + " to " + quoted(to) + ": a file of that name already exists");
    } else {
        logFailure("move " + quoted(from) + " to " + quoted(to), err);
    }
    return false;
}

bool deleteFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        log::error("Cannot delete " + quoted(path) + ": it is a folder, not a file");
        return false;
    }
    if (::unlink(path.c_str()) == 0) return true;
    logFailure("delete " + quoted(path), errno);
    return false;
}

bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool writeFileAtomic(const std::string& path, std::string_view bytes) {
    auto out = AtomicFile::begin(path);
    return out && out->file().write(bytes) && out->commit();
}

std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) {
    auto file = File::open(path);
    if (!file) return std::nullopt;
    const std::int64_t size = file->size();
    if (size < 0 || static_cast<std::uint64_t>(size) > maxBytes) {
        log::error("Cannot read " + quoted(path) + ": it is longer than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    // One byte more than the size tells a file that grew while it was being read.
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    const auto got = file->read(out.data(), out.size());
    if (!got) return std::nullopt;
    if (*got > static_cast<std::size_t>(size)) {
        log::error("Cannot read " + quoted(path) + ": it changed while it was being read");
        return std::nullopt;
    }
    out.resize(*got);
    return out;
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        logFailure("open the folder " + quoted(folder), errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) logFailure("flush the folder " + quoted(folder), errno);
    ::close(fd);
    return ok;
}

}  // namespace qv::files
