// Random-access bytes for the audio decoder: a span in memory (an HTTP response) or an open
// file read in place, so that decoding a file never copies it whole into memory first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace qv::audio {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Copies up to `n` bytes from offset `at` (clipped to the end); returns how many it copied.
    virtual std::size_t readAt(std::uint64_t at, void* out, std::size_t n) const = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::size_t readAt(std::uint64_t at, void* out, std::size_t n) const override;

private:
    std::span<const std::uint8_t> bytes_;
};

class FileSource final : public ByteSource {
public:
    // Null with `fault` set ("No such file or directory", "it is a folder") when it cannot open.
    static std::unique_ptr<FileSource> open(const std::string& path, std::string& fault);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint64_t size() const override { return size_; }
    std::size_t readAt(std::uint64_t at, void* out, std::size_t n) const override;

private:
    FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::uint64_t size_;
};

}  // namespace qv::audio
