// The video test clips (tests/fixtures/video, made by make_clips.sh) and the files no player can
// use, written where a test can find them. red_blue.mp4 is 64x48 at 10 fps: frames 0-9 red,
// 10-19 blue, with two seconds of sound.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/video_clip.h"
#include "engine/video/video_info.h"

namespace qv::test {

inline std::string videoFixture(const std::string& name) {
    return std::string(QV_FIXTURES_DIR) + "/video/" + name;
}

inline std::shared_ptr<video::VideoClip> fixtureClip(const std::string& name) {
    return std::make_shared<video::VideoClip>("video/" + name, videoFixture(name));
}

// Whether a picture's middle pixel is roughly `r, g, b` (video colours are not exact).
inline bool middleIs(const video::VideoFrame& f, int r, int g, int b) {
    if (f.width <= 0 || f.rgba.size() != std::size_t(f.width) * f.height * 4) return false;
    const std::size_t i = (std::size_t(f.height / 2) * f.width + f.width / 2) * 4;
    auto near = [](int seen, int wanted) { return std::abs(seen - wanted) <= 24; };
    return near(f.rgba[i], r) && near(f.rgba[i + 1], g) && near(f.rgba[i + 2], b);
}

struct BrokenVideo {
    std::string name;
    std::string file;
    std::string why;  // a part of the reason the player gives
};

// Every kind of file a scene might name as a clip and no player can show.
inline std::vector<BrokenVideo> brokenVideos() {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "qv_broken_videos";
    std::filesystem::create_directories(dir / "a folder.mp4");
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    return {
        {"missing", (dir / "nowhere.mp4").string(), "the file does not exist"},
        {"empty", write("empty.mp4", ""), "the file is empty"},
        {"folder", (dir / "a folder.mp4").string(), "it is not a file"},
        {"garbage", videoFixture("garbage.mp4"), "not a video file that can be read"},
        {"cut before its index", videoFixture("truncated.mp4"), "moov atom not found"},
        {"sound only", videoFixture("sound_only.ogg"), "it has no picture track"},
        {"text", write("notes.mp4", "These are not the pictures you are looking for.\n"),
         "not a video file that can be read"},
        // A playlist would make the reader fetch what it lists: refused as a container.
        {"playlist",
         write("list.mp4",
               "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:9/a.ts\n"
               "#EXT-X-ENDLIST\n"),
         "not a video file that can be read"},
    };
}

}  // namespace qv::test
