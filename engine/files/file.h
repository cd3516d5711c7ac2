// One open file that is written, seeked and read in place: the WAV writer puts a header
// placeholder first, streams the samples, then seeks back to fill in the sizes. Leans on POSIX
// file descriptors. Every write is one system call, so write blocks, not single samples.
// Failures are logged with the path and the system's reason, and reported as false / empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::files {

class File {
public:
    enum class Access { Read, ReadWrite };

    // Creates the file, or empties an existing file of that name, open for reading and writing.
    // A symbolic link or anything but a regular file in its place is refused, not followed.
    static std::optional<File> create(const std::string& path);
    // Opens an existing regular file; a folder, a pipe or a device is refused, and so is a
    // symbolic link when opening for writing.
    static std::optional<File> open(const std::string& path, Access access = Access::Read);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Writes every byte at the current position (retrying short writes), or logs and fails.
    bool write(const void* data, std::size_t size);
    bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
    // Reads up to `size` bytes at the current position; fewer only at the end of the file.
    std::optional<std::size_t> read(void* data, std::size_t size);

    // Moves to an absolute offset from the start; offsets past the end are allowed (a later
    // write fills the gap with zeros), negative ones are not.
    bool seek(std::int64_t offset);
    // The current offset, or -1 when the file is closed.
    std::int64_t tell() const;
    // The file's length in bytes, or -1 when the file is closed.
    std::int64_t size() const;

    // Forces written bytes to the disk.
    bool sync();
    // Closes the file; false when the system reports a late write error. Closing twice is fine.
    bool close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

private:
    File(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    static std::optional<File> openWith(const std::string& path, int flags, const char* verb);

    int fd_ = -1;
    std::string path_;
};

}  // namespace qv::files
