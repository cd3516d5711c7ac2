// Audio file decoding: Ogg Vorbis through libvorbisfile, WAV and Ogg Opus through libsndfile's
// virtual I/O. Before any library sees the bytes, the container is sniffed (only WAV and Ogg get
// through, which keeps libsndfile's many rarer parsers away from untrusted data), a WAV file's
// chunks and an Ogg file's pages are walked, because the libraries quietly shorten a truncated
// file where we want to refuse it.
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
#include "engine/audio/ogg_vorbis.h"
#include "engine/core/log.h"

namespace qv::audio {
namespace {

// ---- libsndfile virtual I/O over a byte source -------------------------------------------------

struct Cursor {
    const ByteSource& source;
    sf_count_t pos = 0;
    sf_count_t size() const { return static_cast<sf_count_t>(source.size()); }
};

sf_count_t vioLength(void* user) {
    return static_cast<Cursor*>(user)->size();
}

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
    const std::size_t got = c.source.readAt(static_cast<std::uint64_t>(c.pos), out, static_cast<std::size_t>(count));
    c.pos += static_cast<sf_count_t>(got);
    return static_cast<sf_count_t>(got);
}

sf_count_t vioWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t vioTell(void* user) {
    return static_cast<Cursor*>(user)->pos;
}

// ---- container checks --------------------------------------------------------------------------

enum class Container { Wav, Ogg };

// A hostile file can be made of millions of tiny chunks; real ones have a handful before "data".
constexpr int kMaxChunksBeforeData = 4096;

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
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

// The container, after its structure has been checked; an Ogg file's page layout in `ogg`.
std::optional<Container> checkContainer(const ByteSource& source, OggLayout& ogg, std::string& fault) {
    std::uint8_t head[12] = {};
    const std::size_t got = source.readAt(0, head, sizeof head);
    if (got == 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        if (!checkWavChunks(source, fault)) return std::nullopt;
        return Container::Wav;
    }
    if (got >= 4 && std::memcmp(head, "OggS", 4) == 0) {
        if (!walkOggPages(source, ogg, fault)) return std::nullopt;
        // Other codecs in Ogg (FLAC, Speex) stay away from libsndfile's parsers too.
        if (ogg.codec == OggCodec::Unknown) {
            fault = "its Ogg stream is neither Vorbis nor Opus";
            return std::nullopt;
        }
        return Container::Ogg;
    }
    fault = got == 0 ? "it is empty" : "it is not a WAV or Ogg file";
    return std::nullopt;
}

// The encodings we decode; libsndfile's other codecs stay out of reach of untrusted files.
bool encodingOk(Container container, int format) {
    const int type = format & SF_FORMAT_TYPEMASK;
    const int sub = format & SF_FORMAT_SUBMASK;
    if (container == Container::Ogg) return type == SF_FORMAT_OGG && (sub == SF_FORMAT_VORBIS || sub == SF_FORMAT_OPUS);
    return (type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX) &&
           (sub == SF_FORMAT_PCM_U8 || sub == SF_FORMAT_PCM_16 || sub == SF_FORMAT_PCM_24 || sub == SF_FORMAT_PCM_32 ||
            sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE);
}

StreamShape shapeOf(const SF_INFO& info) {
    return {info.channels, info.samplerate, info.frames};
}

std::string shapeFault(const StreamShape& shape) {
    if (shape.channels < 1 || shape.channels > kMaxChannels)
        return "its channel count of " + std::to_string(shape.channels) + " is outside 1.." +
               std::to_string(kMaxChannels);
    if (shape.frequency < 1 || shape.frequency > kMaxFrequency)
        return "its sample rate of " + std::to_string(shape.frequency) + " Hz is outside 1.." +
               std::to_string(kMaxFrequency);
    if (shape.frames < 1) return "it holds no samples";
    // libsndfile's answer when it cannot find where a stream ends.
    if (shape.frames == SF_COUNT_MAX) return "its length cannot be read (a damaged file?)";
    if (shape.frames > kMaxFrames || shape.frames * shape.channels > kMaxValues)
        return "it is too long (" + std::to_string(shape.frames) + " samples of " + std::to_string(shape.channels) +
               " channels)";
    return {};
}

// The shape of an Ogg Vorbis file read from its pages alone: channels and rate from the
// identification header on the first page, the length from the granule position of the last
// page (for Vorbis, the count of frames decoded up to that page's end). Opening the stream would
// build the whole decoder, codebooks included, which costs about a millisecond a clip, and a
// scene lists dozens of clips it may never play. False whenever the pages do not say it
// plainly; the caller then opens the stream.
bool probeOggVorbis(const OggLayout& ogg, StreamShape& shape) {
    if (ogg.codec != OggCodec::Vorbis || ogg.vorbisChannels == 0 || ogg.lastGranule == ~std::uint64_t{0} ||
        ogg.lastGranule > static_cast<std::uint64_t>(kMaxFrames))
        return false;
    shape.channels = ogg.vorbisChannels;
    shape.frequency = static_cast<int>(std::min<std::uint32_t>(ogg.vorbisRate, INT32_MAX));
    shape.frames = static_cast<std::int64_t>(ogg.lastGranule);
    return true;
}

struct SndfileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// Reads every frame. The buffer grows as data arrives rather than trusting the frame count of
// the header up front: an Ogg stream can claim ten minutes and hold one page.
bool readAll(SNDFILE* file, const SF_INFO& info, std::uint64_t inputBytes, SampleBuffer& data, std::string& fault) {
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
        fault = "its samples end after " + std::to_string(have) + " of " + std::to_string(frames) + " frames";
        if (sf_error(file) != SF_ERR_NO_ERROR) fault += std::string(" (") + sf_strerror(file) + ")";
        return false;
    }
    data.resize(static_cast<std::size_t>(frames * channels));
    return true;
}

// A WAV or Ogg Opus file opened through libsndfile, after the container checks.
struct SndfileReader {
    Cursor cursor;
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file;

    explicit SndfileReader(const ByteSource& source) : cursor{source} {}
    bool open(Container container, std::string& fault) {
        SF_VIRTUAL_IO io{vioLength, vioSeek, vioRead, vioWrite, vioTell};
        file.reset(sf_open_virtual(&io, SFM_READ, &info, &cursor));
        if (!file) return fault = std::string("libsndfile says: ") + sf_strerror(nullptr), false;
        if (!encodingOk(container, info.format)) return fault = "its encoding is not supported", false;
        return true;
    }
};

bool readWithSndfile(const ByteSource& source, Container container, StreamShape& shape, SampleBuffer& data,
                     std::string& fault) {
    SndfileReader reader(source);
    if (!reader.open(container, fault)) return false;
    const SF_INFO& info = reader.info;
    shape = shapeOf(info);
    if (fault = shapeFault(shape); !fault.empty()) return false;
    if (!readAll(reader.file.get(), info, source.size(), data, fault)) return false;
    // Float files may carry NaN or infinity, which would poison the whole mix.
    const int sub = info.format & SF_FORMAT_SUBMASK;
    if (sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE) {
        for (float& v : data)
            if (!std::isfinite(v)) v = 0.0f;
    }
    return true;
}

bool readVorbis(const ByteSource& source, const std::string& label, StreamShape& shape, SampleBuffer& data,
                std::string& fault) {
    const std::unique_ptr<VorbisStream> stream = VorbisStream::open(source, fault);
    if (!stream) return false;
    shape = stream->shape();
    if (fault = shapeFault(shape); !fault.empty()) return false;
    int holes = 0;
    if (!stream->readAll(data, holes, fault)) return false;
    shape = stream->shape();
    if (shape.frames < 1) return fault = "it holds no samples", false;
    // The rest of the clip is worth keeping: a lost page costs a fraction of a second.
    if (holes > 0)
        log::error(label + " is damaged: " + std::to_string(holes) +
                   (holes == 1 ? " stretch of it was" : " stretches of it were") + " skipped");
    return true;
}

std::shared_ptr<AudioClip> decode(const ByteSource& source, std::string name, const std::string& label) {
    std::string fault;
    OggLayout ogg;
    StreamShape shape;
    SampleBuffer data;
    bool ok = false;
    if (const std::optional<Container> container = checkContainer(source, ogg, fault)) {
        try {
            ok = *container == Container::Ogg && ogg.codec == OggCodec::Vorbis
                     ? readVorbis(source, label, shape, data, fault)
                     : readWithSndfile(source, *container, shape, data, fault);
        } catch (const std::bad_alloc&) {
            fault = "out of memory for " + std::to_string(shape.frames) + " samples";
            ok = false;
        }
    }
    if (!ok) {
        log::error(label + " cannot be read as audio: " + fault);
        return nullptr;
    }
    return AudioClip::fromSampleBuffer(std::move(name), shape.channels, shape.frequency, std::move(data));
}

// The shape of a file without its samples: from the pages of a plain Ogg Vorbis file, else
// from the library that reads it.
bool readShape(const ByteSource& source, StreamShape& shape, std::string& fault) {
    OggLayout ogg;
    const std::optional<Container> container = checkContainer(source, ogg, fault);
    if (!container) return false;
    if (*container == Container::Ogg && ogg.codec == OggCodec::Vorbis) {
        if (!probeOggVorbis(ogg, shape)) {
            const std::unique_ptr<VorbisStream> stream = VorbisStream::open(source, fault);
            if (!stream) return false;
            shape = stream->shape();
        }
    } else {
        SndfileReader reader(source);
        if (!reader.open(*container, fault)) return false;
        shape = shapeOf(reader.info);
    }
    fault = shapeFault(shape);
    return fault.empty();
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
    StreamShape shape;
    if (!readShape(*source, shape, fault)) {
        log::error(label + " cannot be read as audio: " + fault);
        return nullptr;
    }
    const int channels = shape.channels;
    const std::int64_t frames = shape.frames;
    return AudioClip::deferred(
        std::filesystem::path(path).stem().string(), channels, shape.frequency, frames,
        [path, channels, frames](SampleBuffer& out) {
            auto full = loadClipFile(path);
            if (!full || full->channels() != channels) return false;
            // The length was read from the pages, not decoded: should the
            // two disagree, the clip keeps the length it was opened with.
            out.assign(static_cast<std::size_t>(frames * channels), 0.0f);
            const std::int64_t common = std::min(frames, full->samples());
            if (full->samples() != frames)
                log::error("Audio file \"" + path + "\" decodes to " + std::to_string(full->samples()) +
                           " frames, not " + std::to_string(frames) + "; it keeps the length it was opened with");
            return common == 0 ||
                   full->getData(std::span<float>(out.data(), static_cast<std::size_t>(common * channels)), 0);
        });
}

}  // namespace qv::audio
