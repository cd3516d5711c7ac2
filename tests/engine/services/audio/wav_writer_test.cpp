// The 16-bit PCM WAV writer: the canonical header field by field, the sample conversion, the
// round trip through the decoder, and failures.
#include "engine/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/decode.h"
#include "engine/core/log.h"
#include "tests/engine/services/audio/audio_test_files.h"

namespace qv::audio {
namespace {

using testing::ScratchDir;

// Builds the value from bytes, so the result is the same whatever the machine's byte order. The
// top byte is widened to unsigned before the shift, since 128 or more shifted by 24 would not fit
// in an int. Indexing is unchecked: the caller makes sure that at + 3 is inside the vector.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// The four characters have no terminating zero in the file, so the length is passed explicitly.
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(&b[at]), 4);
}

TEST(WavWriter, WritesTheCanonicalHeader) {
    struct Case {
        int channels;
        int frequency;
        int frames;
    };
    // Mono and stereo differ in every field derived from the channel count. The second case has 77
    // * 2 * 2 = 308 data bytes, so a file of 352.
    for (const Case c : {Case{1, 11025, 1000}, Case{2, 48000, 77}}) {
        ScratchDir dir;
        auto clip = AudioClip::create("rec", c.frames, c.channels, c.frequency);
        ASSERT_TRUE(clip);
        const std::string path = dir.file("Reored3.wav");
        ASSERT_TRUE(writeWav(path, *clip));
        const auto b = testing::readBytes(path);
        const std::uint32_t data = static_cast<std::uint32_t>(c.frames * c.channels * 2);
        // Fatal on a mismatch, because the reads below index the header without bounds checks.
        ASSERT_EQ(b.size(), 44u + data);
        EXPECT_EQ(tag(b, 0), "RIFF");
        // The RIFF size leaves out its own tag and size field: 352 - 8 = 344 for the stereo case.
        EXPECT_EQ(le32(b, 4), b.size() - 8);
        EXPECT_EQ(tag(b, 8), "WAVE");
        EXPECT_EQ(tag(b, 12), "fmt ");
        EXPECT_EQ(le32(b, 16), 16u);
        EXPECT_EQ(le16(b, 20), 1u);
        EXPECT_EQ(le16(b, 22), c.channels);
        EXPECT_EQ(le32(b, 24), static_cast<std::uint32_t>(c.frequency));
        // Bytes per second: 48000 * 2 * 2 = 192000 for the stereo case.
        EXPECT_EQ(le32(b, 28), static_cast<std::uint32_t>(c.frequency * c.channels * 2));
        EXPECT_EQ(le16(b, 32), c.channels * 2);
        EXPECT_EQ(le16(b, 34), 16u);
        EXPECT_EQ(tag(b, 36), "data");
        EXPECT_EQ(le32(b, 40), data);
    }
}

TEST(WavWriter, SamplesAreScaledBy32767TruncatedAndClamped) {
    ScratchDir dir;
    const std::vector<float> in{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -3.0f, 0.00002f, -0.00004f};
    // Truncation goes towards zero on both sides: 0.5 * 32767 = 16383.5 gives 16383, and -0.00004
    // * 32767 = -1.31 gives -1. Clamping is symmetric, so -3 ends at -32767 and not at -32768.
    const std::vector<std::int16_t> expected{0, 16383, -16383, 32767, -32767, 32767, -32767, 0, -1};
    const std::string path = dir.file("s.wav");
    ASSERT_TRUE(writeWav(path, in, 1, 8000));
    const auto b = testing::readBytes(path);
    ASSERT_EQ(b.size(), 44 + 2 * in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(static_cast<std::int16_t>(le16(b, 44 + 2 * i)), expected[i]) << in[i];
}

TEST(WavWriter, RoundTripsThroughTheDecoderAndReplacesAnOldFile) {
    ScratchDir dir;
    std::vector<float> values;
    // The 0.9 peak stays clear of the clamp. Interleaved over two channels, the 2000 values make
    // the 1000 samples expected below.
    for (int i = 0; i < 2000; ++i) values.push_back(std::sin(i * 0.05f) * 0.9f);
    auto clip = AudioClip::fromInterleaved("rt", 2, 22050, values);
    ASSERT_TRUE(clip);
    const std::string path = dir.file("sub/folder/MainScne_154210.wav");
    // The old clip is longer and differs in channels and frequency, so the checks below would
    // notice if it survived. The test never creates the nested folder itself.
    ASSERT_TRUE(writeWav(path, *AudioClip::create("old", 5000, 1, 8000)));
    ASSERT_TRUE(writeWav(path, *clip));
    auto back = loadClipFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 22050);
    EXPECT_EQ(back->samples(), 1000);
    std::vector<float> read(values.size());
    ASSERT_TRUE(back->getData(read, 0));
    // Truncation alone can lose almost 1/32767, about half of this tolerance.
    for (std::size_t i = 0; i < values.size(); ++i) ASSERT_NEAR(read[i], values[i], 1.0 / 16384) << i;
    // Only the finished file is left; the temporary name is gone.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "sub/folder"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"MainScne_154210.wav"});
}

TEST(WavWriter, FailuresLogAnErrorAndLeaveNoFile) {
    ScratchDir dir;
    // A plain file stands where the first case needs a folder.
    testing::writeBytes(dir.file("afile"), {1, 2, 3});
    // Ten samples do not divide by 3 channels but do by 1, so the frequency case fails for its own
    // reason.
    const std::vector<float> samples(10, 0.1f);
    struct Case {
        std::string path;
        int channels;
        int frequency;
        const char* fault;
    };
    const Case cases[] = {
        {dir.file("afile/inside.wav"), 1, 8000, "cannot create its folder"},
        {dir.file("ch.wav"), 0, 8000, "bad channel count"},
        {dir.file("odd.wav"), 3, 8000, "whole number of frames"},
        {dir.file("hz.wav"), 1, 0, "bad frequency"},
    };
    log::setEchoToStderr(false);
    for (const Case& c : cases) {
        // A fresh capture for each case keeps an earlier error from satisfying this one.
        log::Capture cap;
        EXPECT_FALSE(writeWav(c.path, samples, c.channels, c.frequency)) << c.fault;
        EXPECT_TRUE(cap.containsError(c.fault)) << c.fault;
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
    // No temporary file is left behind either.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"afile"});
}

}  // namespace
}  // namespace qv::audio
