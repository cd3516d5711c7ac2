// The decoding worker and its queue: pictures handed over in order without loss across threads,
// the picture a clock asks for, the sound ready before the first picture, an unplayable file
// reported, and a worker stopped while it waits for room.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/video/frame_queue.h"
#include "engine/video/video_stream.h"
#include "tests/engine/services/video/video_fixtures.h"

namespace qv::video {
namespace {

TEST(FrameQueue, HandsEveryPictureOverInOrderBetweenThreads) {
    FrameQueue queue(2);
    constexpr int kPictures = 2000;
    std::thread producer([&] {
        for (int n = 0; n < kPictures; ++n) {
            VideoFrame* slot;
            for (;;) {
                const std::uint32_t seen = queue.consumerEvents();
                if ((slot = queue.back())) break;
                queue.waitForRoom(seen);
            }
            slot->number = n;
            slot->rgba.assign(4, std::uint8_t(n));
            queue.push();
        }
    });
    VideoFrame taken;
    int expected = 0;
    while (expected < kPictures) {
        const std::uint32_t seen = queue.producerEvents();
        if (!queue.front()) {
            queue.waitForNews(seen);
            continue;
        }
        queue.pop(taken);
        ASSERT_EQ(taken.number, expected);
        ASSERT_EQ(taken.rgba.size(), 4u);
        ASSERT_EQ(taken.rgba[0], std::uint8_t(expected));
        ++expected;
    }
    producer.join();
    EXPECT_EQ(queue.front(), nullptr);
}

TEST(VideoStream, GivesThePictureTheClockAsksFor) {
    VideoStream stream(test::fixtureClip("red_blue.mp4"), StreamOptions{1, 3, true});
    VideoFrame shown;
    EXPECT_TRUE(stream.takeWaiting(0, shown));
    EXPECT_EQ(shown.number, 0);
    EXPECT_TRUE(test::middleIs(shown, 255, 0, 0));
    ASSERT_EQ(stream.status(), VideoStream::Status::Ready);
    EXPECT_EQ(stream.info().frameCount, 20);
    ASSERT_TRUE(stream.sound()) << "the sound is read before the first picture";
    EXPECT_EQ(stream.sound()->frequency(), 16000);

    // Skipping ahead: the pictures between are passed over, not shown.
    EXPECT_TRUE(stream.takeWaiting(15, shown));
    EXPECT_EQ(shown.number, 15);
    EXPECT_TRUE(test::middleIs(shown, 0, 0, 255));
    // Asking again for a picture already shown changes nothing.
    EXPECT_FALSE(stream.take(15, shown));
    EXPECT_TRUE(stream.takeWaiting(19, shown));
    EXPECT_EQ(shown.number, 19);
    // Past the last picture: the stream has ended and the last picture stays.
    EXPECT_FALSE(stream.takeWaiting(25, shown));
    EXPECT_TRUE(stream.decodedAll());
    EXPECT_EQ(stream.picturesDecoded(), 20);
    EXPECT_EQ(stream.error(), "");
    EXPECT_EQ(shown.number, 19);
}

TEST(VideoStream, AnUnplayableFileFailsWithItsReason) {
    VideoStream stream(test::fixtureClip("garbage.mp4"));
    stream.waitUntilOpen();
    EXPECT_EQ(stream.status(), VideoStream::Status::Failed);
    EXPECT_NE(stream.error().find("not a video file"), std::string::npos) << stream.error();
    VideoFrame shown;
    EXPECT_FALSE(stream.takeWaiting(0, shown));
    EXPECT_EQ(shown.number, -1);
}

TEST(VideoStream, StopsWhileItsWorkerWaitsForRoom) {
    for (int round = 0; round < 20; ++round) {
        auto stream = std::make_unique<VideoStream>(test::fixtureClip("red_blue.mp4"), StreamOptions{1, 2, false});
        // Taking nothing: the worker fills both slots and waits; some rounds end sooner.
        if (round % 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stream.reset();
    }
    SUCCEED() << "no stream hung on the way out";
}

}  // namespace
}  // namespace qv::video
