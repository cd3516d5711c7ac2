// Ogg files for the decoder: the page layout read from page headers alone, and Ogg Vorbis
// streams opened and decoded through libvorbisfile, which frees everything it built when a
// stream turns out to be bad. Private to engine/audio; leans on the byte sources.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/byte_source.h"

namespace qv::audio {

enum class OggCodec { Vorbis, Opus, Unknown };

// What the page headers say, walked from the first page to the last whole one.
struct OggLayout {
    OggCodec codec = OggCodec::Unknown;
    // The first packet when it is a Vorbis identification header.
    int vorbisChannels = 0;
    std::uint32_t vorbisRate = 0;
    // The granule position of the last page: for Vorbis, the number of frames decoded up to
    // that page's end. All ones when no page ends a packet.
    std::uint64_t lastGranule = ~std::uint64_t{0};
};

// False with `fault` when the file is not a run of whole Ogg pages of one stream: a page cut
// short (a truncated file), a bad version or first page, a page missing where another ends, or
// a second stream. Bytes after the last page that hold no page at all are ignored, as Ogg
// readers do.
bool walkOggPages(const ByteSource& source, OggLayout& layout, std::string& fault);

struct StreamShape {
    int channels = 0;
    int frequency = 0;
    std::int64_t frames = 0;
};

// One open Ogg Vorbis stream, its length as its last granule position states it.
class VorbisStream {
public:
    // Null with `fault` set when the headers are not those of a Vorbis stream that can be
    // decoded. `source` must outlive the stream.
    static std::unique_ptr<VorbisStream> open(const ByteSource& source, std::string& fault);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    const StreamShape& shape() const { return shape_; }

    // Decodes from the start up to the stated length (fewer frames when the stream ends
    // sooner). `skippedHoles` counts damaged stretches that were stepped over.
    bool readAll(SampleBuffer& out, int& skippedHoles, std::string& fault);

private:
    struct State;
    explicit VorbisStream(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
    StreamShape shape_;
};

}  // namespace qv::audio
