// 16-bit PCM WAV writing: 44 zero bytes, the samples, then the header written over them once the
// final length is known; all through an atomic file, flushed to disk before the rename that
// makes it visible.
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/files/atomic_file.h"

namespace qv::audio {
namespace {

constexpr std::size_t kHeaderBytes = 44;
// Values converted and written at a time: 256 KiB of 16-bit data.
constexpr std::size_t kBlockValues = 131072;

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
    // NaN fails both comparisons and is taken as silence.
    s = s >= -1.0f ? (s <= 1.0f ? s : 1.0f) : (s < -1.0f ? -1.0f : 0.0f);
    // The conversion truncates toward zero, as the recordings' format asks.
    return static_cast<std::int16_t>(s * 32767.0f);
}

// A block of samples as little-endian 16-bit data. Written without branches on the samples so
// that the compiler can do several at once: a long recording is millions of them.
void encodePcm16(std::span<const float> in, std::uint8_t* out) {
    if constexpr (std::endian::native == std::endian::little) {
        std::int16_t* pcm = reinterpret_cast<std::int16_t*>(out);
        for (std::size_t i = 0; i < in.size(); ++i) pcm[i] = toPcm16(in[i]);
    } else {
        for (std::size_t i = 0; i < in.size(); ++i) put16(&out[2 * i], static_cast<std::uint16_t>(toPcm16(in[i])));
    }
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

// Writes the file in blocks: `encode(offset, count, out)` writes the 16-bit data of `count`
// values from `offset` on into `out`. Only a block of 16-bit data is held at a time, so a long
// recording is never copied whole a second time.
template <class Encode>
bool writeBlocks(const std::string& path, std::size_t values, int channels, int frequency, Encode encode) {
    if (!shapeOk(path, values, channels, frequency)) return false;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) return fail(path, "cannot create its folder: " + ec.message());
    }
    auto out = files::AtomicFile::begin(path);
    if (!out) return fail(path, "its temporary file cannot be made");
    files::File& file = out->file();
    const std::array<std::uint8_t, kHeaderBytes> zeros{};
    if (!file.write(zeros.data(), zeros.size())) return fail(path, "the header cannot be written");
    const std::size_t block = kBlockValues - kBlockValues % static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> pcm(std::min(block, values) * 2);
    for (std::size_t at = 0; at < values; at += block) {
        const std::size_t n = std::min(block, values - at);
        encode(at, n, pcm.data());
        if (!file.write(pcm.data(), 2 * n)) return fail(path, "the samples cannot be written");
    }
    // The sizes are known now: the header goes over the placeholder.
    const auto h = header(static_cast<std::uint32_t>(values * 2), channels, frequency);
    if (!file.seek(0) || !file.write(h.data(), h.size())) return fail(path, "the header cannot be written");
    if (!out->commit()) return fail(path, "it cannot be put in place");
    return true;
}

}  // namespace

bool writeWav(const std::string& path, std::span<const float> interleaved, int channels, int frequency) {
    return writeBlocks(
        path, interleaved.size(), channels, frequency,
        [&](std::size_t at, std::size_t n, std::uint8_t* out) { encodePcm16(interleaved.subspan(at, n), out); });
}

bool writeWav(const std::string& path, const AudioClip& clip) {
    // Encoded a block at a time under the clip's lock (which the device thread takes to mix
    // it), so the lock is held for a block's conversion, never for a write to the disk.
    const auto values = static_cast<std::size_t>(clip.samples()) * static_cast<std::size_t>(clip.channels());
    return writeBlocks(path, values, clip.channels(), clip.frequency(),
                       [&](std::size_t at, std::size_t n, std::uint8_t* out) {
                           clip.withSamples([&](std::span<const float> all) { encodePcm16(all.subspan(at, n), out); });
                       });
}

}  // namespace qv::audio
