// 16-bit PCM WAV writing: 44 zero bytes, the samples, then the header written over them once the
// final length is known; flushed to disk before the rename that makes the file visible.
#include "engine/audio/wav_writer.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"

namespace qv::audio {
namespace {

constexpr std::size_t kHeaderBytes = 44;

void put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

std::array<std::uint8_t, kHeaderBytes> header(std::uint32_t dataBytes, int channels, int frequency) {
    std::array<std::uint8_t, kHeaderBytes> h{};
    const auto ch = static_cast<std::uint32_t>(channels);
    const auto rate = static_cast<std::uint32_t>(frequency);
    std::memcpy(&h[0], "RIFF", 4);
    put32(&h[4], static_cast<std::uint32_t>(kHeaderBytes) - 8 + dataBytes);
    std::memcpy(&h[8], "WAVE", 4);
    std::memcpy(&h[12], "fmt ", 4);
    put32(&h[16], 16);
    put16(&h[20], 1);
    put16(&h[22], ch);
    put32(&h[24], rate);
    put32(&h[28], rate * ch * 2);
    put16(&h[32], ch * 2);
    put16(&h[34], 16);
    std::memcpy(&h[36], "data", 4);
    put32(&h[40], dataBytes);
    return h;
}

std::int16_t toPcm16(float s) {
    if (std::isnan(s)) return 0;
    s = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
    // The conversion truncates toward zero, as the recordings' format asks.
    return static_cast<std::int16_t>(s * 32767.0f);
}

// The data part of the file: little-endian 16-bit samples.
std::vector<std::uint8_t> encodePcm16(std::span<const float> values) {
    std::vector<std::uint8_t> pcm(values.size() * 2);
    for (std::size_t i = 0; i < values.size(); ++i) put16(&pcm[2 * i], static_cast<std::uint16_t>(toPcm16(values[i])));
    return pcm;
}

// Writes the whole file at `tmp`; false with `fault` set on any I/O error.
bool writeFile(const std::string& tmp, const std::vector<std::uint8_t>& pcm, int channels, int frequency,
               std::string& fault) {
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        fault = std::strerror(errno);
        return false;
    }
    const std::array<std::uint8_t, kHeaderBytes> zeros{};
    const auto h = header(static_cast<std::uint32_t>(pcm.size()), channels, frequency);
    bool ok = std::fwrite(zeros.data(), 1, zeros.size(), f) == zeros.size() &&
              std::fwrite(pcm.data(), 1, pcm.size(), f) == pcm.size() && std::fseek(f, 0, SEEK_SET) == 0 &&
              std::fwrite(h.data(), 1, h.size(), f) == h.size() &&
              // The data must be on the disk before the rename publishes the file.
              std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    if (!ok) fault = std::strerror(errno);
    if (std::fclose(f) != 0 && ok) {
        fault = std::strerror(errno);
        ok = false;
    }
    return ok;
}

bool fail(const std::string& path, const std::string& fault) {
    log::error("WAV file \"" + path + "\" was not written: " + fault);
    return false;
}

// Checks what the header can say; false with an error line otherwise.
bool shapeOk(const std::string& path, std::size_t values, int channels, int frequency) {
    if (channels < 1 || channels > kMaxChannels) return fail(path, "bad channel count " + std::to_string(channels));
    if (frequency < 1 || frequency > kMaxFrequency) return fail(path, "bad frequency " + std::to_string(frequency));
    if (values % static_cast<std::size_t>(channels) != 0)
        return fail(path, "the samples are not a whole number of frames");
    // The RIFF length field is 32 bits.
    if (values > (std::size_t{0xFFFFFFFFu} - kHeaderBytes) / 2) return fail(path, "too many samples for a WAV file");
    return true;
}

bool writePcm(const std::string& path, const std::vector<std::uint8_t>& pcm, int channels, int frequency) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail(path, "cannot create its folder: " + ec.message());
    }
    // A name that the "*.wav" listing of recordings does not pick up.
    const std::string tmp = path + ".part";
    std::string fault;
    if (!writeFile(tmp, pcm, channels, frequency, fault)) {
        fs::remove(tmp, ec);
        return fail(path, fault);
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        fault = "cannot move it into place: " + ec.message();
        fs::remove(tmp, ec);
        return fail(path, fault);
    }
    return true;
}

}  // namespace

bool writeWav(const std::string& path, std::span<const float> interleaved, int channels, int frequency) {
    if (!shapeOk(path, interleaved.size(), channels, frequency)) return false;
    return writePcm(path, encodePcm16(interleaved), channels, frequency);
}

bool writeWav(const std::string& path, const AudioClip& clip) {
    // Convert under the clip's lock, write without it: the device thread may be mixing the clip.
    std::vector<std::uint8_t> pcm;
    clip.withSamples([&](std::span<const float> values) { pcm = encodePcm16(values); });
    return writePcm(path, pcm, clip.channels(), clip.frequency());
}

}  // namespace qv::audio
