// The shipped rite videos: the four clips that the Haram's video manager names, each a file the
// player can read at the size and rate the video camera shows, long enough to carry its guide
// text, drawn (not a blank card), and all four small enough to ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/video/video_reader.h"
#include "tests/app/content/content_files.h"

namespace qv::apptest::content {
namespace {

constexpr const char* kVideos[] = {"miqat", "intention", "ihram_clothing", "idtiba"};

// How many of a picture's pixels differ clearly from its first one: a card of one colour (a
// stand-in, or a recording of a camera that saw nothing) gives almost none.
double shareUnlikeTheFirstPixel(const video::VideoFrame& frame) {
    std::size_t unlike = 0;
    const std::size_t pixels = frame.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(frame.rgba[i * 4 + c]) - int(frame.rgba[c])) > 24) {
                ++unlike;
                break;
            }
    return pixels ? double(unlike) / double(pixels) : 0.0;
}

TEST(RiteVideos, EachIsA720pClipAt30FramesOf20To60SecondsWithAPicture) {
    std::uintmax_t total = 0;
    for (const char* name : kVideos) {
        SCOPED_TRACE(name);
        const std::string path = sourcePath(std::string("data/media/video/") + name + ".mp4");
        video::VideoReader reader;
        std::string error;
        ASSERT_TRUE(reader.open(path, 1, error)) << error;
        const video::VideoInfo& info = reader.info();
        EXPECT_EQ(info.width, 1280);
        EXPECT_EQ(info.height, 720);
        EXPECT_DOUBLE_EQ(info.frameRate, 30.0);
        EXPECT_GE(info.length(), 20.0);
        EXPECT_LE(info.length(), 60.0);

        // A picture a second in, past any fade from black.
        video::VideoFrame frame;
        for (int k = 0; k <= 30; ++k)
            ASSERT_EQ(reader.next(true, frame, error), video::VideoReader::Next::Picture) << error;
        EXPECT_GT(shareUnlikeTheFirstPixel(frame), 0.05);
        total += std::filesystem::file_size(path);
    }
    EXPECT_LT(total, std::uintmax_t{30} << 20);
}

}  // namespace
}  // namespace qv::apptest::content
