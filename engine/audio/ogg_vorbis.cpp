// The Ogg page walk and Vorbis decoding through libvorbisfile. Vorbis goes through
// libvorbisfile rather than libsndfile because libsndfile 1.2.0 leaks libvorbis's codec set-up
// on every malformed header, and a server or a damaged download can hand us any number of those.
#include "engine/audio/ogg_vorbis.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qv::audio {
namespace {

constexpr std::size_t kPageHeader = 27;
constexpr std::uint8_t kCapture[4] = {'O', 'g', 'g', 'S'};

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::string at(std::uint64_t offset) {
    return "byte " + std::to_string(offset);
}

// True when the bytes from `from` to the end hold the start of a page anywhere.
bool pageFollows(const ByteSource& source, std::uint64_t from) {
    std::uint8_t chunk[4096];
    for (std::uint64_t pos = from; pos < source.size();) {
        const std::size_t got = source.readAt(pos, chunk, sizeof chunk);
        if (got < sizeof kCapture) return false;
        for (std::size_t i = 0; i + sizeof kCapture <= got; ++i)
            if (std::memcmp(chunk + i, kCapture, sizeof kCapture) == 0) return true;
        // Overlap by three bytes so that a capture pattern across two chunks is seen.
        pos += got - (sizeof kCapture - 1);
    }
    return false;
}

// What the first packet of the first page says: the codec, and a Vorbis header's shape.
void readFirstPacket(const ByteSource& source, const std::uint8_t* head, OggLayout& layout) {
    const std::size_t segments = head[26];
    std::uint8_t lacing[255];
    if (segments == 0 || source.readAt(kPageHeader, lacing, segments) != segments) return;
    std::uint8_t packet[30];
    const std::size_t got = source.readAt(kPageHeader + segments, packet, sizeof packet);
    if (got >= 8 && std::memcmp(packet, "OpusHead", 8) == 0) {
        layout.codec = OggCodec::Opus;
    } else if (got >= 7 && std::memcmp(packet, "\x01vorbis", 7) == 0) {
        layout.codec = OggCodec::Vorbis;
        // A Vorbis identification header is exactly one 30-byte packet.
        if (got == 30 && lacing[0] == 30 && le32(packet + 7) == 0) {
            layout.vorbisChannels = packet[11];
            layout.vorbisRate = le32(packet + 12);
        }
    }
}

}  // namespace

bool walkOggPages(const ByteSource& source, OggLayout& layout, std::string& fault) {
    layout = OggLayout{};
    const std::uint64_t size = source.size();
    std::uint32_t serial = 0;
    for (std::uint64_t pos = 0; pos < size;) {
        std::uint8_t head[kPageHeader];
        const std::size_t got = source.readAt(pos, head, sizeof head);
        const std::size_t compared = std::min(got, sizeof kCapture);
        if (std::memcmp(head, kCapture, compared) != 0) {
            if (pos > 0 && !pageFollows(source, pos)) return true;
            fault = "there is no Ogg page at " + at(pos) + " where one should begin (a damaged file?)";
            return false;
        }
        if (got < kPageHeader) {
            fault = "it is truncated: the Ogg page at " + at(pos) + " is cut short in its header";
            return false;
        }
        if (head[4] != 0) {
            fault = "the Ogg page at " + at(pos) + " has version " + std::to_string(head[4]) + ", not 0";
            return false;
        }
        const std::size_t segments = head[26];
        std::uint8_t lacing[255];
        if (source.readAt(pos + kPageHeader, lacing, segments) != segments) {
            fault = "it is truncated: the Ogg page at " + at(pos) + " is cut short in its header";
            return false;
        }
        std::uint64_t length = kPageHeader + segments;
        for (std::size_t i = 0; i < segments; ++i) length += lacing[i];
        if (length > size - pos) {
            fault = "it is truncated: the Ogg page at " + at(pos) + " needs " + std::to_string(length) +
                    " bytes, and only " + std::to_string(size - pos) + " are left";
            return false;
        }
        if (pos == 0) {
            // A file starts with the page that begins its stream.
            if (!(head[5] & 0x02)) {
                fault = "its first Ogg page does not begin a stream";
                return false;
            }
            serial = le32(head + 14);
            readFirstPacket(source, head, layout);
        }
        // libvorbisfile 1.3.7 leaks the headers it read of a chain's links when a later link
        // is bad, and a clip is one stream: a second one, chained or interleaved, is refused.
        if (pos > 0 && (le32(head + 14) != serial || (head[5] & 0x02))) {
            fault =
                "the Ogg page at " + at(pos) + " begins a second stream (chained or interleaved files are not read)";
            return false;
        }
        std::uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | head[6 + i];
        if (granule != ~std::uint64_t{0}) layout.lastGranule = granule;
        pos += length;
    }
    return true;
}

// ---- libvorbisfile over a byte source ------------------------------------------------------

struct VorbisStream::State {
    const ByteSource& source;
    std::uint64_t pos = 0;
    OggVorbis_File file{};
    bool open = false;

    explicit State(const ByteSource& s) : source(s) {}
    ~State() {
        if (open) ov_clear(&file);
    }
};

namespace {

std::string openFault(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "it holds no Vorbis stream";
        case OV_EVERSION:
            return "its Vorbis version is not supported";
        case OV_EBADHEADER:
            return "its Vorbis headers are damaged";
        case OV_EREAD:
            return "it could not be read to the end";
        default:
            return "libvorbisfile refuses it (error " + std::to_string(code) + ")";
    }
}

}  // namespace

VorbisStream::VorbisStream(std::unique_ptr<State> state) : state_(std::move(state)) {}
VorbisStream::~VorbisStream() = default;

std::unique_ptr<VorbisStream> VorbisStream::open(const ByteSource& source, std::string& fault) {
    auto state = std::make_unique<State>(source);
    // The reads and seeks of libvorbisfile, on the state's own cursor.
    ov_callbacks io{};
    io.read_func = [](void* out, std::size_t size, std::size_t count, void* user) -> std::size_t {
        auto& s = *static_cast<State*>(user);
        if (size == 0 || count == 0) return 0;
        const std::size_t got = s.source.readAt(s.pos, out, size * std::min(count, SIZE_MAX / size));
        s.pos += got;
        return got / size;
    };
    io.seek_func = [](void* user, ogg_int64_t offset, int whence) -> int {
        auto& s = *static_cast<State*>(user);
        const auto size = static_cast<ogg_int64_t>(s.source.size());
        const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s.pos) : size;
        // Written so that a hostile offset cannot overflow; outside the bytes is an error.
        if (offset < -base || offset > size - base) return -1;
        s.pos = static_cast<std::uint64_t>(base + offset);
        return 0;
    };
    io.tell_func = [](void* user) -> long { return static_cast<long>(static_cast<State*>(user)->pos); };
    // On failure libvorbisfile has already cleared what it built.
    if (const int rc = ov_open_callbacks(state.get(), &state->file, nullptr, 0, io); rc < 0) {
        fault = openFault(rc);
        return nullptr;
    }
    state->open = true;
    OggVorbis_File& vf = state->file;
    const vorbis_info* info = ov_info(&vf, 0);
    if (!info) {
        fault = "its Vorbis headers are damaged";
        return nullptr;
    }
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total < 0) {
        fault = "its length cannot be read from its pages";
        return nullptr;
    }
    std::unique_ptr<VorbisStream> stream(new VorbisStream(std::move(state)));
    stream->shape_.channels = info->channels;
    stream->shape_.frequency = static_cast<int>(std::clamp<long>(info->rate, 0, INT32_MAX));
    stream->shape_.frames = total;
    return stream;
}

bool VorbisStream::readAll(SampleBuffer& out, int& skippedHoles, std::string& fault) {
    OggVorbis_File& vf = state_->file;
    const std::int64_t frames = shape_.frames;
    const std::int64_t channels = shape_.channels;
    skippedHoles = 0;
    // Grown as frames arrive rather than sized from the stated length, which a small file may
    // overstate; Vorbis rarely packs more than a dozen frames into a byte.
    std::int64_t capacity = std::min<std::int64_t>(
        frames,
        static_cast<std::int64_t>(std::min<std::uint64_t>(state_->source.size(), std::uint64_t{1} << 32)) * 16 + 65536);
    std::int64_t have = 0;
    while (have < frames) {
        if (have == capacity) capacity = std::min(frames, capacity * 2);
        out.resize(static_cast<std::size_t>(capacity * channels));
        float** pcm = nullptr;
        int link = 0;
        const long got =
            ov_read_float(&vf, &pcm, static_cast<int>(std::min<std::int64_t>(capacity - have, 4096)), &link);
        if (got == 0) break;
        if (got == OV_HOLE) {
            ++skippedHoles;
            continue;
        }
        if (got < 0) {
            fault = "its samples cannot be decoded after " + std::to_string(have) + " frames (error " +
                    std::to_string(got) + ")";
            return false;
        }
        float* dest = out.data() + have * channels;
        for (long i = 0; i < got; ++i)
            for (std::int64_t c = 0; c < channels; ++c) *dest++ = pcm[c][i];
        have += got;
    }
    out.resize(static_cast<std::size_t>(have * channels));
    shape_.frames = have;
    return true;
}

}  // namespace qv::audio
