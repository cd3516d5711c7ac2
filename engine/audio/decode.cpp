// Audio file decoding on libsndfile's virtual I/O. Before libsndfile sees the bytes, the
// container is sniffed (only WAV and Ogg get through, which keeps libsndfile's many rarer
// parsers away from untrusted data) and a WAV file's chunks are walked, because libsndfile
// quietly shortens a truncated WAV where we want to refuse it.
#include "engine/audio/decode.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "engine/audio/byte_source.h"
#include "engine/core/log.h"

namespace qv::audio {
namespace {

// ---- libsndfile virtual I/O over a byte source -------------------------------------------------

struct Cursor {
    const ByteSource& source;
    sf_count_t pos = 0;
    sf_count_t size() const { return static_cast<sf_count_t>(source.size()); }
};

sf_count_t vioLength(void* user) { return static_cast<Cursor*>(user)->size(); }

sf_count_t vioSeek(sf_count_t offset, int whence, void* user) {
    auto& c = *static_cast<Cursor*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? c.pos : c.size();
    // Clamp to the bytes, written so that a hostile offset cannot overflow.
    if (offset < -base)
        c.pos = 0;
    else if (offset > c.size() - base)
        c.pos = c.size();
    else
        c.pos = base + offset;
    return c.pos;
}

sf_count_t vioRead(void* out, sf_count_t count, void* user) {
    auto& c = *static_cast<Cursor*>(user);
    if (count <= 0) return 0;
    const std::size_t got =
        c.source.readAt(static_cast<std::uint64_t>(c.pos), out, static_cast<std::size_t>(count));
    c.pos += static_cast<sf_count_t>(got);
    return static_cast<sf_count_t>(got);
}

sf_count_t vioWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t vioTell(void* user) { return static_cast<Cursor*>(user)->pos; }

// ---- container checks --------------------------------------------------------------------------

enum class Container { Wav, Ogg };

// A hostile file can be made of millions of tiny chunks; real ones have a handful before "data".
constexpr int kMaxChunksBeforeData = 4096;

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// Walks the RIFF chunks up to "data": the format must be plain PCM or float (or the extensible
// header, whose subformat libsndfile reports), and the data must all be there.
bool checkWavChunks(const ByteSource& source, std::string& fault) {
    bool haveFormat = false;
    std::uint64_t at = 12;
    for (int chunks = 0; chunks < kMaxChunksBeforeData; ++chunks) {
        // The chunk's tag and length, and the first bytes of a format chunk's body.
        std::uint8_t head[18];
        const std::size_t got = source.readAt(at, head, sizeof head);
        if (got < 8) {
            fault = "it has no data chunk (truncated file?)";
            return false;
        }
        const std::uint64_t length = le32(head + 4);
        const std::uint64_t left = source.size() - (at + 8);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (length < 16 || left < 16) {
                fault = "its format chunk is cut short";
                return false;
            }
            const unsigned encoding = head[8] | unsigned{head[9]} << 8;
            if (encoding != 1 && encoding != 3 && encoding != 0xFFFE) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%04X", encoding);
                fault = std::string("WAV encoding ") + hex + " is not supported (PCM or float only)";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) {
                fault = "its data chunk comes before any format chunk";
                return false;
            }
            // 0xFFFFFFFF is what streaming writers leave when they cannot go back to fill it in.
            if (length != 0xFFFFFFFFu && length > left) {
                fault = "it is truncated: the header promises " + std::to_string(length) +
                        " bytes of samples and the file holds " + std::to_string(left);
                return false;
            }
            return true;
        }
        at += 8 + length + (length & 1);
    }
    fault = "it has too many chunks before its data";
    return false;
}

std::optional<Container> checkContainer(const ByteSource& source, std::string& fault) {
    std::uint8_t head[12] = {};
    const std::size_t got = source.readAt(0, head, sizeof head);
    if (got == 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        if (!checkWavChunks(source, fault)) return std::nullopt;
        return Container::Wav;
    }
    if (got >= 4 && std::memcmp(head, "OggS", 4) == 0) return Container::Ogg;
    fault = got == 0 ? "it is empty" : "it is not a WAV or Ogg file";
    return std::nullopt;
}

// The encodings we decode; libsndfile's other codecs stay out of reach of untrusted files.
bool encodingOk(Container container, int format) {
    const int type = format & SF_FORMAT_TYPEMASK;
    const int sub = format & SF_FORMAT_SUBMASK;
    if (container == Container::Ogg)
        return type == SF_FORMAT_OGG && (sub == SF_FORMAT_VORBIS || sub == SF_FORMAT_OPUS);
    return (type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX) &&
           (sub == SF_FORMAT_PCM_U8 || sub == SF_FORMAT_PCM_16 || sub == SF_FORMAT_PCM_24 ||
            sub == SF_FORMAT_PCM_32 || sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE);
}

std::string shapeFault(const SF_INFO& info) {
    if (info.channels < 1 || info.channels > kMaxChannels)
        return "its channel count of " + std::to_string(info.channels) + " is outside 1.." +
               std::to_string(kMaxChannels);
    if (info.samplerate < 1 || info.samplerate > kMaxFrequency)
        return "its sample rate of " + std::to_string(info.samplerate) + " Hz is outside 1.." +
               std::to_string(kMaxFrequency);
    if (info.frames < 1) return "it holds no samples";
    if (info.frames > kMaxFrames || info.frames * info.channels > kMaxValues)
        return "it is too long (" + std::to_string(info.frames) + " samples of " +
               std::to_string(info.channels) + " channels)";
    return {};
}

// The shape of an Ogg Vorbis file read from its pages alone: channels and rate from the
// identification header on the first page, the length from the granule position of the last
// page of the same stream (for Vorbis, the count of frames decoded up to that page's end).
// Opening the file through libsndfile would build the whole decoder, codebooks included, which
// costs about a millisecond a clip, and a scene lists dozens of clips it may never play. False
// whenever the file is anything but one plain Vorbis stream laid out as encoders write it; the
// caller then asks libsndfile.
bool probeOggVorbis(const ByteSource& source, SF_INFO& info) {
    constexpr std::size_t kPageHeader = 27;
    std::uint8_t first[kPageHeader + 255 + 30];
    const std::size_t got = source.readAt(0, first, sizeof first);
    if (got < kPageHeader || std::memcmp(first, "OggS", 4) != 0 || first[4] != 0 || !(first[5] & 0x02))
        return false;
    const std::size_t segments = first[26];
    const std::size_t packet = kPageHeader + segments;
    if (segments == 0 || got < packet + 30 || first[kPageHeader] != 30) return false;
    const std::uint8_t* id = first + packet;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || le32(id + 7) != 0) return false;
    const std::uint32_t serial = le32(first + 14);
    const int channels = id[11];
    const std::uint32_t rate = le32(id + 12);

    // A last page is at most 65,307 bytes, so it starts inside the file's last 64 KiB.
    const std::uint64_t size = source.size();
    const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, 65536 + kPageHeader));
    if (tailSize < kPageHeader) return false;
    std::vector<std::uint8_t> tail(tailSize);
    if (source.readAt(size - tailSize, tail.data(), tailSize) != tailSize) return false;
    for (std::size_t at = tailSize - kPageHeader + 1; at-- > 0;) {
        const std::uint8_t* h = tail.data() + at;
        if (std::memcmp(h, "OggS", 4) != 0 || h[4] != 0 || le32(h + 14) != serial) continue;
        const std::size_t nseg = h[26];
        if (at + kPageHeader + nseg > tailSize) continue;
        std::size_t body = 0;
        for (std::size_t i = 0; i < nseg; ++i) body += h[kPageHeader + i];
        // Only a page that ends the file exactly is the last page; anything else is a false
        // match inside packet data, or a file with bytes after its stream.
        if (at + kPageHeader + nseg + body != tailSize) continue;
        std::uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | h[6 + i];
        if (granule == ~std::uint64_t{0} || granule > static_cast<std::uint64_t>(kMaxFrames)) return false;
        info = SF_INFO{};
        info.frames = static_cast<sf_count_t>(granule);
        info.samplerate = static_cast<int>(std::min<std::uint32_t>(rate, INT32_MAX));
        info.channels = channels;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        return true;
    }
    return false;
}

struct SndfileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// Reads every frame. The buffer grows as data arrives rather than trusting the frame count of
// the header up front: an Ogg stream can claim ten minutes and hold one page.
bool readAll(SNDFILE* file, const SF_INFO& info, std::uint64_t inputBytes, SampleBuffer& data,
             std::string& fault) {
    const sf_count_t frames = info.frames;
    const sf_count_t channels = info.channels;
    // PCM never has more frames than bytes, so this is the final size for WAV.
    sf_count_t capacity = std::min<sf_count_t>(frames, static_cast<sf_count_t>(inputBytes) + 65536);
    sf_count_t have = 0;
    while (have < frames) {
        if (have == capacity) capacity = std::min(frames, capacity * 2);
        data.resize(static_cast<std::size_t>(capacity * channels));
        const sf_count_t got = sf_readf_float(file, data.data() + have * channels, capacity - have);
        if (got <= 0) break;
        have += got;
    }
    if (have < frames) {
        fault = "its samples end after " + std::to_string(have) + " of " + std::to_string(frames) +
                " frames";
        if (sf_error(file) != SF_ERR_NO_ERROR) fault += std::string(" (") + sf_strerror(file) + ")";
        return false;
    }
    data.resize(static_cast<std::size_t>(frames * channels));
    return true;
}

std::shared_ptr<AudioClip> decode(const ByteSource& source, std::string name,
                                  const std::string& label) {
    auto fail = [&](const std::string& fault) {
        log::error(label + " cannot be read as audio: " + fault);
        return nullptr;
    };
    std::string fault;
    const std::optional<Container> container = checkContainer(source, fault);
    if (!container) return fail(fault);

    Cursor cursor{source};
    SF_VIRTUAL_IO io{vioLength, vioSeek, vioRead, vioWrite, vioTell};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &cursor));
    if (!file) return fail(std::string("libsndfile says: ") + sf_strerror(nullptr));
    if (!encodingOk(*container, info.format)) return fail("its encoding is not supported");
    if (fault = shapeFault(info); !fault.empty()) return fail(fault);

    SampleBuffer data;
    try {
        if (!readAll(file.get(), info, source.size(), data, fault)) return fail(fault);
    } catch (const std::bad_alloc&) {
        return fail("out of memory for " + std::to_string(info.frames) + " samples");
    }
    // Float files may carry NaN or infinity, which would poison the whole mix.
    const int sub = info.format & SF_FORMAT_SUBMASK;
    if (sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE) {
        for (float& v : data)
            if (!std::isfinite(v)) v = 0.0f;
    }
    return AudioClip::fromSampleBuffer(std::move(name), info.channels, info.samplerate,
                                       std::move(data));
}

}  // namespace

std::shared_ptr<AudioClip> decodeClip(std::span<const std::uint8_t> bytes, std::string name) {
    const std::string label = "Audio clip \"" + name + "\"";
    return decode(MemorySource(bytes), std::move(name), label);
}

namespace {

// Opens `path` for reading, or logs why it cannot be and gives null.
std::unique_ptr<FileSource> openSource(const std::string& path, const std::string& label) {
    std::string fault;
    std::unique_ptr<FileSource> source = FileSource::open(path, fault);
    if (!source) log::error(label + " cannot be opened: " + fault);
    return source;
}

}  // namespace

std::shared_ptr<AudioClip> loadClipFile(const std::string& path) {
    const std::string label = "Audio file \"" + path + "\"";
    const std::unique_ptr<FileSource> source = openSource(path, label);
    if (!source) return nullptr;
    return decode(*source, std::filesystem::path(path).stem().string(), label);
}

std::shared_ptr<AudioClip> openClipFile(const std::string& path) {
    const std::string label = "Audio file \"" + path + "\"";
    const std::unique_ptr<FileSource> source = openSource(path, label);
    if (!source) return nullptr;
    std::string fault;
    const std::optional<Container> container = checkContainer(*source, fault);
    if (!container) {
        log::error(label + " cannot be read as audio: " + fault);
        return nullptr;
    }
    SF_INFO info{};
    if (*container != Container::Ogg || !probeOggVorbis(*source, info)) {
        Cursor cursor{*source};
        SF_VIRTUAL_IO io{vioLength, vioSeek, vioRead, vioWrite, vioTell};
        std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &cursor));
        if (!file) {
            log::error(label + " cannot be read as audio: libsndfile says: " + sf_strerror(nullptr));
            return nullptr;
        }
    }
    if (!encodingOk(*container, info.format) || !(fault = shapeFault(info)).empty()) {
        log::error(label + " cannot be read as audio: " +
                   (fault.empty() ? std::string("its encoding is not supported") : fault));
        return nullptr;
    }
    const int channels = info.channels;
    const std::int64_t frames = info.frames;
    return AudioClip::deferred(std::filesystem::path(path).stem().string(), channels, info.samplerate, frames,
                               [path, channels, frames](SampleBuffer& out) {
                                   auto full = loadClipFile(path);
                                   if (!full || full->channels() != channels) return false;
                                   // The length was read from the pages, not decoded: should the
                                   // two disagree, the clip keeps the length it was opened with.
                                   out.assign(static_cast<std::size_t>(frames * channels), 0.0f);
                                   const std::int64_t common = std::min(frames, full->samples());
                                   if (full->samples() != frames)
                                       log::error("Audio file \"" + path + "\" decodes to " +
                                                    std::to_string(full->samples()) + " frames, not " +
                                                    std::to_string(frames) + "; it keeps the length it was opened with");
                                   return common == 0 ||
                                          full->getData(std::span<float>(out.data(),
                                                                         static_cast<std::size_t>(common * channels)),
                                                        0);
                               });
}

}  // namespace qv::audio
