// Audio clips: creation limits, and reading and writing samples at an offset.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace qv::audio {
namespace {

// The length follows from frames over rate: 22050 frames at 11025 Hz last 2.0 seconds.
TEST(AudioClip, CreateGivesSilenceOfTheAskedShape) {
    auto clip = AudioClip::create("mic", 22050, 1, 11025);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "mic");
    EXPECT_EQ(clip->samples(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 11025);
    EXPECT_DOUBLE_EQ(clip->length(), 2.0);
    // The buffer starts at 1.0, so the zeros compared below can only have been written by getData.
    std::vector<float> out(22050, 1.0f);
    ASSERT_TRUE(clip->getData(out, 0));
    EXPECT_EQ(out, std::vector<float>(22050, 0.0f));
}

TEST(AudioClip, CreateRefusesImpossibleShapes) {
    struct Case {
        std::int64_t samples;
        int channels;
        int frequency;
        const char* fault;
    };
    // Each row but the last breaks one limit on its own. The last keeps to every single limit,
    // since kMaxFrames and 8 channels are each accepted, and is refused for the two together.
    const Case cases[] = {
        {0, 1, 44100, "length of 0 samples"},
        {-5, 1, 44100, "length of -5 samples"},
        {10, 0, 44100, "channel count 0"},
        {10, 9, 44100, "channel count 9"},
        {10, 1, 0, "frequency 0 Hz"},
        {10, 1, 384001, "frequency 384001 Hz"},
        {kMaxFrames + 1, 1, 48000, "samples is outside"},
        {kMaxFrames, 8, 48000, "more than a clip may hold"},
    };
    log::setEchoToStderr(false);
    for (const Case& c : cases) {
        // A new capture per row keeps an earlier row's error from satisfying this row's check.
        log::Capture cap;
        EXPECT_FALSE(AudioClip::create("bad", c.samples, c.channels, c.frequency)) << c.fault;
        EXPECT_TRUE(cap.containsError(c.fault)) << c.fault;
    }
}

TEST(AudioClip, SetAndGetDataAtAnOffsetInFrames) {
    auto clip = AudioClip::create("stereo", 4, 2, 8000);
    ASSERT_TRUE(clip);
    // Offset 1 is the second frame, i.e. the third interleaved value.
    ASSERT_TRUE(clip->setData(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}, 1));
    std::vector<float> all(8);
    ASSERT_TRUE(clip->getData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{0, 0, 0.1f, 0.2f, 0.3f, 0.4f, 0, 0}));
    std::vector<float> tail(2);
    // Offset 3 with 2 values covers exactly the fourth and last stereo frame.
    ASSERT_TRUE(clip->getData(tail, 3));
    EXPECT_EQ(tail, (std::vector<float>{0, 0}));
    // A read of nothing at the very end is inside the clip.
    EXPECT_TRUE(clip->getData(std::span<float>(), 4));
}

TEST(AudioClip, OutOfRangeRequestsFailWithAnErrorAndChangeNothing) {
    auto clip = AudioClip::fromInterleaved("c", 1, 8000, {1, 2, 3, 4});
    ASSERT_TRUE(clip);
    log::setEchoToStderr(false);
    struct Case {
        std::size_t count;
        std::int64_t offset;
    };
    // The clip has 4 mono frames. The rows run past the end from the start, run past it from the
    // last frame, start at the end, start before the clip, and ask for nothing but from beyond the
    // end, which is refused although an empty read at the end itself is allowed.
    for (const Case c : {Case{5, 0}, Case{2, 3}, Case{1, 4}, Case{1, -1}, Case{0, 5}}) {
        log::Capture cap;
        // No clip sample is 9.0, so a partial read would show in the buffer and a partial setData
        // in the final read of the whole clip.
        std::vector<float> buf(c.count, 9.0f);
        EXPECT_FALSE(clip->getData(buf, c.offset)) << c.count << "@" << c.offset;
        EXPECT_EQ(buf, std::vector<float>(c.count, 9.0f));
        EXPECT_FALSE(clip->setData(buf, c.offset));
        EXPECT_TRUE(cap.containsError("GetData of " + std::to_string(c.count) + " values"));
        EXPECT_TRUE(cap.containsError("SetData"));
    }
    std::vector<float> all(4);
    ASSERT_TRUE(clip->getData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{1, 2, 3, 4}));
}

TEST(AudioClip, FromInterleavedNeedsWholeFrames) {
    log::setEchoToStderr(false);
    log::Capture cap;
    // Three values over two channels make one and a half frames.
    EXPECT_FALSE(AudioClip::fromInterleaved("odd", 2, 8000, {1, 2, 3}));
    EXPECT_TRUE(cap.containsError("not a whole number"));
    auto ok = AudioClip::fromInterleaved("even", 2, 8000, {1, 2, 3, 4});
    ASSERT_TRUE(ok);
    // samples() counts frames and not values: 4 values over 2 channels give 2.
    EXPECT_EQ(ok->samples(), 2);
}

}  // namespace
}  // namespace qv::audio
