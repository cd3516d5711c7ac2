// Decoding audio files into clips: the formats we read (fixtures written with libsndfile in the
// test), and the refusals of broken, truncated and hostile data.
#include "engine/audio/decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/services/audio/audio_test_files.h"

namespace qv::audio {
namespace {

using testing::ScratchDir;

// A test signal: a tone on the left, the same tone scaled and inverted on the right. A tone
// rather than a ramp, because the lossy codecs drop what lies near 0 Hz.
std::vector<float> signal(int frames, int channels) {
    std::vector<float> v;
    for (int i = 0; i < frames; ++i) {
        const float s = 0.7f * std::sin(0.05f * static_cast<float>(i));
        v.push_back(s);
        if (channels == 2) v.push_back(-0.5f * s);
    }
    return v;
}

struct Format {
    const char* label;
    int format;
    int channels;
    int rate;
    int frames;
    float tolerance;
    bool lossy = false;
};

class DecodeFormat : public ::testing::TestWithParam<Format> {};

TEST_P(DecodeFormat, ReadsShapeAndSamples) {
    const Format& f = GetParam();
    ScratchDir dir;
    const std::string path = dir.file(std::string(f.label) + (f.format & SF_FORMAT_OGG ? ".ogg" : ".wav"));
    const std::vector<float> written = signal(f.frames, f.channels);
    ASSERT_TRUE(testing::writeSndfile(path, f.format, f.channels, f.rate, written));

    log::setEchoToStderr(false);
    log::Capture cap;
    auto clip = decodeClip(testing::readBytes(path), "fixture");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(cap.lines().empty());
    EXPECT_EQ(clip->name(), "fixture");
    EXPECT_EQ(clip->channels(), f.channels);
    EXPECT_EQ(clip->frequency(), f.rate);
    EXPECT_EQ(clip->samples(), f.frames);
    std::vector<float> read(written.size());
    ASSERT_TRUE(clip->getData(read, 0));
    const std::size_t n = written.size();
    std::vector<std::size_t> checked{n / 3, n / 2 + 1, 2 * n / 3 + 1};
    // The lossless formats keep the very first and last values too.
    if (!f.lossy) checked.insert(checked.end(), {0, 1, n - 1});
    for (std::size_t i : checked) EXPECT_NEAR(read[i], written[i], f.tolerance) << "value " << i;

    // The same file through the path gives the same clip, named after the file.
    auto fromFile = loadClipFile(path);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->name(), f.label);
    EXPECT_EQ(fromFile->samples(), f.frames);

    // Opened for later reading: the header is known at once, the samples match when read.
    auto deferred = openClipFile(path);
    ASSERT_TRUE(deferred);
    EXPECT_EQ(deferred->name(), f.label);
    EXPECT_EQ(deferred->channels(), f.channels);
    EXPECT_EQ(deferred->samples(), f.frames);
    std::vector<float> late(written.size());
    ASSERT_TRUE(deferred->getData(late, 0));
    for (std::size_t i : checked) EXPECT_FLOAT_EQ(late[i], read[i]) << "value " << i;
}

// Vorbis and Opus are lossy: their samples are compared loosely, away from the edges of the stream.
constexpr bool kLossy = true;
INSTANTIATE_TEST_SUITE_P(
    Formats, DecodeFormat,
    ::testing::Values(Format{"u8_mono", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000, 800, 1.0f / 64},
                      Format{"s16_mono", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 11025, 1000, 1e-4f},
                      Format{"s16_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 1000, 1e-4f},
                      Format{"s24_stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000, 500, 1e-6f},
                      Format{"s32_mono", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 96000, 500, 1e-7f},
                      Format{"f32_stereo", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 22050, 500, 0.0f},
                      Format{"vorbis_mono", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 44100, 0.05f, kLossy},
                      Format{"vorbis_stereo", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 48000, 48000, 0.05f, kLossy},
                      Format{"opus_mono", SF_FORMAT_OGG | SF_FORMAT_OPUS, 1, 48000, 48000, 0.05f, kLossy}),
    [](const auto& info) { return std::string(info.param.label); });

// A 16-bit mono WAV of `frames` samples, as bytes.
std::vector<std::uint8_t> wavBytes(const ScratchDir& dir, int frames, int format = SF_FORMAT_PCM_16) {
    const std::string path = dir.file("base.wav");
    EXPECT_TRUE(testing::writeSndfile(path, SF_FORMAT_WAV | format, 1, 16000, signal(frames, 1)));
    return testing::readBytes(path);
}

// A mono Ogg Vorbis file of `frames` samples, as bytes.
std::vector<std::uint8_t> vorbisBytes(const ScratchDir& dir, int frames) {
    const std::string path = dir.file("base.ogg");
    EXPECT_TRUE(testing::writeSndfile(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 16000, signal(frames, 1)));
    return testing::readBytes(path);
}

// Where `pattern` first occurs in `b` (b.size() when it does not).
std::size_t find(const std::vector<std::uint8_t>& b, std::string_view pattern) {
    return static_cast<std::size_t>(std::search(b.begin(), b.end(), pattern.begin(), pattern.end()) - b.begin());
}

void putLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(Decode, RefusesBrokenDataWithOneErrorLine) {
    ScratchDir dir;
    const std::vector<std::uint8_t> good = wavBytes(dir, 1000);
    ASSERT_EQ(good.size(), 44u + 2000u);
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        const char* fault;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "it is empty"});
    cases.push_back({"garbage", std::vector<std::uint8_t>(512, 0x5A), "not a WAV or Ogg file"});
    {
        std::vector<std::uint8_t> b(good.begin(), good.begin() + 44 + 1000);
        cases.push_back({"truncated data", b, "truncated"});
    }
    {
        std::vector<std::uint8_t> b(good.begin(), good.begin() + 30);
        cases.push_back({"truncated header", b, "format chunk is cut short"});
    }
    {
        std::vector<std::uint8_t> b(good.begin(), good.begin() + 36);
        cases.push_back({"no data chunk", b, "no data chunk"});
    }
    {
        std::vector<std::uint8_t> b = good;
        b[22] = 200;  // channels
        cases.push_back({"hostile channels", b, "channel count of 200"});
    }
    {
        std::vector<std::uint8_t> b = good;
        putLe32(b, 24, 2000000);  // sample rate
        cases.push_back({"hostile rate", b, "2000000 Hz"});
    }
    {
        std::vector<std::uint8_t> b(good.begin(), good.begin() + 44);
        putLe32(b, 40, 0);
        cases.push_back({"no samples", b, "holds no samples"});
    }
    {
        std::vector<std::uint8_t> b = good;
        std::memcpy(&b[0], "OggS", 4);
        cases.push_back({"ogg garbage", b, "the Ogg page at byte 0 has version"});
    }
    const std::vector<std::uint8_t> vorbis = vorbisBytes(dir, 16000);
    {
        std::vector<std::uint8_t> b(vorbis.begin(), vorbis.end() - 100);
        cases.push_back({"truncated ogg", b, "it is truncated: the Ogg page at byte"});
    }
    {
        // The first codebook's sync pattern broken, its page resealed: the headers reach the
        // decoder and fail there (the case that used to leak the codec set-up).
        std::vector<std::uint8_t> b = vorbis;
        const std::size_t setup = find(b, std::string_view("\x05vorbis", 7));
        ASSERT_EQ(find(std::vector<std::uint8_t>(b.begin() + setup + 8, b.begin() + setup + 11), "BCV"), 0u);
        b[setup + 8] = 'X';
        testing::resealOggPage(b, testing::oggPageHolding(b, setup));
        cases.push_back({"damaged vorbis setup", b, "Vorbis headers are damaged"});
    }
    {
        std::vector<std::uint8_t> b = vorbis;
        b[find(b, std::string_view("\x01vorbis", 7)) + 1] = 'x';
        testing::resealOggPage(b, 0);
        cases.push_back({"another codec in ogg", b, "neither Vorbis nor Opus"});
    }
    {
        // Two files end to end, as a careless join or a hostile chain makes them.
        std::vector<std::uint8_t> b = vorbis;
        const std::vector<std::uint8_t> other = vorbisBytes(dir, 8000);
        b.insert(b.end(), other.begin(), other.end());
        cases.push_back({"chained ogg", b, "begins a second stream"});
    }
    {
        std::vector<std::uint8_t> b = vorbis;
        const std::size_t second = testing::oggPageHolding(b, find(b, std::string_view("\x03vorbis", 7)));
        b[second] = 'X';
        cases.push_back({"junk between ogg pages", b, "there is no Ogg page at byte"});
    }
    {
        ScratchDir adpcm;
        cases.push_back({"ADPCM WAV", wavBytes(adpcm, 1000, SF_FORMAT_IMA_ADPCM), "encoding 0x0011"});
    }

    log::setEchoToStderr(false);
    for (const Case& c : cases) {
        log::Capture cap;
        EXPECT_FALSE(decodeClip(c.bytes, "bad")) << c.label;
        const auto lines = cap.lines();
        ASSERT_EQ(lines.size(), 1u) << c.label;
        EXPECT_EQ(lines[0].level, log::Level::Error) << c.label;
        EXPECT_NE(lines[0].text.find("Audio clip \"bad\""), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.fault), std::string::npos) << c.label << ": " << lines[0].text;
    }
}

TEST(Decode, AcceptsALengthLeftUnfilledByAStreamingWriter) {
    ScratchDir dir;
    std::vector<std::uint8_t> b = wavBytes(dir, 1000);
    putLe32(b, 4, 0xFFFFFFFFu);
    putLe32(b, 40, 0xFFFFFFFFu);
    auto clip = decodeClip(b, "stream");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 1000);
}

TEST(Decode, NonFiniteFloatSamplesBecomeSilence) {
    ScratchDir dir;
    const std::string path = dir.file("nan.wav");
    const float inf = std::numeric_limits<float>::infinity();
    ASSERT_TRUE(
        testing::writeSndfile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000, {0.5f, std::nanf(""), inf, -0.5f}));
    auto clip = loadClipFile(path);
    ASSERT_TRUE(clip);
    std::vector<float> v(4);
    ASSERT_TRUE(clip->getData(v, 0));
    EXPECT_EQ(v, (std::vector<float>{0.5f, 0.0f, 0.0f, -0.5f}));
}

TEST(Decode, ADeferredClipWhoseFileWentBadPlaysSilence) {
    ScratchDir dir;
    const std::string path = dir.file("later.wav");
    ASSERT_TRUE(testing::writeSndfile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, signal(100, 1)));
    auto clip = openClipFile(path);
    ASSERT_TRUE(clip);
    testing::writeBytes(path, {'R', 'I', 'F', 'F'});
    log::setEchoToStderr(false);
    log::Capture cap;
    std::vector<float> v(100, 1.0f);
    ASSERT_TRUE(clip->getData(v, 0));
    EXPECT_EQ(v, std::vector<float>(100, 0.0f));
    EXPECT_TRUE(cap.containsError("plays as silence"));
    EXPECT_FALSE(openClipFile(path)) << "a file that is no longer audio is refused when opened";
}

// An Ogg file is opened from its pages without building the decoder, and a length the pages
// misstate does not cost the clip its sound.
TEST(Decode, AnOggClipOpenedFromItsPagesHasItsDecodedShape) {
    ScratchDir dir;
    const std::string path = dir.file("voice.ogg");
    ASSERT_TRUE(testing::writeSndfile(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, signal(30000, 1)));
    const std::vector<std::uint8_t> bytes = testing::readBytes(path);
    const auto decoded = loadClipFile(path);
    ASSERT_TRUE(decoded);

    auto opened = openClipFile(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->samples(), decoded->samples());
    EXPECT_EQ(opened->frequency(), 22050);

    // A last page whose granule position claims more frames than the stream decodes to.
    std::vector<std::uint8_t> lying = bytes;
    ASSERT_GE(lying.size(), 4u);
    const std::size_t last = testing::oggPageHolding(lying, lying.size() - 1);
    ASSERT_LT(last, lying.size());
    const std::int64_t claimed = decoded->samples() + 5000;
    for (int i = 0; i < 8; ++i) lying[last + 6 + i] = static_cast<std::uint8_t>(claimed >> (8 * i));
    // Resealed, so that the decoder still reads the page.
    testing::resealOggPage(lying, last);
    testing::writeBytes(path, lying);
    opened = openClipFile(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->samples(), claimed);
    log::setEchoToStderr(false);
    log::Capture cap;
    std::vector<float> head(1000);
    ASSERT_TRUE(opened->getData(head, 0));
    EXPECT_GT(*std::max_element(head.begin(), head.end()), 0.1f) << "the clip keeps its sound";
    EXPECT_TRUE(cap.containsError("keeps the length it was opened with"));
}

TEST(Decode, AMissingFileIsAnErrorLine) {
    ScratchDir dir;
    log::setEchoToStderr(false);
    log::Capture cap;
    EXPECT_FALSE(loadClipFile(dir.file("absent.wav")));
    EXPECT_TRUE(cap.containsError("absent.wav\" cannot be opened"));
    EXPECT_FALSE(loadClipFile(dir.path().string()));
    EXPECT_EQ(cap.lines().size(), 2u);
}

}  // namespace
}  // namespace qv::audio
