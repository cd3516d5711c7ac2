// Helpers for the audio tests: a scratch folder per test and audio files written with
// libsndfile, so each decoding case makes the exact fixture it checks.
#pragma once

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qv::audio::testing {

// A fresh folder, removed with its contents at the end of the test.
class ScratchDir {
public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("qv_audio_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes interleaved samples in a libsndfile format (SF_FORMAT_WAV | SF_FORMAT_PCM_16, ...).
inline bool writeSndfile(const std::string& path, int format, int channels, int rate,
                         const std::vector<float>& interleaved) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    const sf_count_t frames = static_cast<sf_count_t>(interleaved.size()) / channels;
    const bool ok = sf_writef_float(f, interleaved.data(), frames) == frames;
    sf_close(f);
    return ok;
}

// The start of the Ogg page that holds byte `at` (the last capture pattern at or before it).
inline std::size_t oggPageHolding(const std::vector<std::uint8_t>& b, std::size_t at) {
    for (std::size_t p = std::min(at, b.size() - 4) + 1; p-- > 0;)
        if (std::memcmp(b.data() + p, "OggS", 4) == 0) return p;
    return b.size();
}

// Writes the checksum of the Ogg page at `start` afresh (CRC-32, polynomial 0x04C11DB7, not
// reflected, over the page with its checksum field zeroed), so that a page a test has changed
// still reads as whole.
inline void resealOggPage(std::vector<std::uint8_t>& b, std::size_t start) {
    std::size_t end = start + 27 + b[start + 26];
    for (std::size_t i = 0; i < b[start + 26]; ++i) end += b[start + 27 + i];
    std::fill(b.begin() + static_cast<std::ptrdiff_t>(start + 22), b.begin() + static_cast<std::ptrdiff_t>(start + 26),
              0);
    std::uint32_t crc = 0;
    for (std::size_t i = start; i < end; ++i) {
        crc ^= std::uint32_t{b[i]} << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) b[start + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

}  // namespace qv::audio::testing
