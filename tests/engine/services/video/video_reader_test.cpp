// Reading clips: the header as the player counts by it, every picture decoded in order in its
// colour, the sound track for the mixer, and the files no player can use.
#include <gtest/gtest.h>

#include "engine/video/video_reader.h"
#include "tests/engine/services/video/video_fixtures.h"

namespace qv::video {
namespace {

using test::videoFixture;

TEST(VideoReader, HeadersGiveSizeRateFrameCountAndSound) {
    struct Case {
        const char* file;
        int width, height;
        double rate;
        std::int64_t frames;
        bool sound;
    };
    // WebM gives a length rather than a count; a cut file keeps the count its index claims.
    const Case cases[] = {
        {"red_blue.mp4", 64, 48, 10.0, 20, true},
        {"silent.webm", 64, 48, 10.0, 20, false},
        {"cut_pictures.mp4", 64, 48, 10.0, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        VideoInfo info;
        std::string error;
        ASSERT_TRUE(probeVideo(videoFixture(c.file), info, error)) << error;
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_DOUBLE_EQ(info.frameRate, c.rate);
        EXPECT_EQ(info.frameCount, c.frames);
        EXPECT_DOUBLE_EQ(info.length(), 2.0);
        EXPECT_EQ(info.hasAudio, c.sound);
    }
}

TEST(VideoReader, UnusableFilesSayWhy) {
    for (const test::BrokenVideo& b : test::brokenVideos()) {
        SCOPED_TRACE(b.name);
        VideoInfo info;
        std::string error;
        EXPECT_FALSE(probeVideo(b.file, info, error));
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
        VideoReader reader;
        error.clear();
        EXPECT_FALSE(reader.open(b.file, 1, error));
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
}

TEST(VideoReader, DecodesEveryPictureInOrderInItsColours) {
    for (const char* file : {"red_blue.mp4", "silent.webm"}) {
        SCOPED_TRACE(file);
        VideoReader reader;
        std::string error;
        ASSERT_TRUE(reader.open(videoFixture(file), 1, error)) << error;
        VideoFrame f;
        std::int64_t n = 0;
        while (reader.next(true, f, error) == VideoReader::Next::Picture) {
            EXPECT_EQ(f.number, n);
            ASSERT_EQ(f.width, 64);
            ASSERT_EQ(f.height, 48);
            EXPECT_TRUE(n < 10 ? test::middleIs(f, 255, 0, 0) : test::middleIs(f, 0, 0, 255)) << "frame " << n;
            ++n;
        }
        EXPECT_EQ(error, "");
        EXPECT_EQ(n, 20);
    }
}

TEST(VideoReader, AFileCutShortEndsAfterThePicturesItHas) {
    VideoReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(videoFixture("cut_pictures.mp4"), 1, error)) << error;
    VideoFrame f;
    std::int64_t n = 0;
    VideoReader::Next last;
    while ((last = reader.next(n % 2 == 0, f, error)) == VideoReader::Next::Picture) ++n;
    EXPECT_EQ(last, VideoReader::Next::End) << error;
    EXPECT_EQ(n, 10);
}

TEST(VideoReader, TheSoundTrackBecomesAClipAtItsOwnRate) {
    std::string error;
    audio::AudioClipPtr clip = readAudioTrack(videoFixture("red_blue.mp4"), "red_blue", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "red_blue");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 16000);
    // AAC adds a little silence at the start and rounds up to whole blocks.
    EXPECT_NEAR(clip->length(), 2.0, 0.1);
    float peak = 0;
    clip->withSamples([&](std::span<const float> s) {
        for (float v : s) peak = std::max(peak, std::abs(v));
    });
    // The tone was made at an eighth of full scale.
    EXPECT_GT(peak, 0.08f) << "the tone is heard";

    error = "unchanged";
    EXPECT_FALSE(readAudioTrack(videoFixture("silent.webm"), "silent", error));
    EXPECT_EQ(error, "unchanged") << "no sound track is no error";
}

}  // namespace
}  // namespace qv::video
