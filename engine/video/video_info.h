// The video service's plain types: what a clip's header says about it, and one decoded picture.
// Nothing of FFmpeg and nothing of the scene appears here, so that players, renderers and tests
// can use them without either.
#pragma once

#include <cstdint>
#include <vector>

namespace qv::video {

// Limits on what a header may claim, so that a hostile or broken file cannot ask for absurd
// memory (a picture) or an endless count (a clip a week long).
inline constexpr int kMaxPictureSide = 8192;
inline constexpr double kMaxFrameRate = 1000.0;
inline constexpr std::int64_t kMaxFrameCount = std::int64_t{30} * 60 * 60 * 24;  // a day at 30 fps

struct VideoInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0.0;       // pictures per second
    std::int64_t frameCount = 0;  // as the header says; a cut file may decode fewer
    bool hasAudio = false;
    int audioChannels = 0;
    int audioRate = 0;

    double length() const { return frameRate > 0 ? static_cast<double>(frameCount) / frameRate : 0.0; }
};

// One picture as the player holds it: tightly packed RGBA rows, top row first.
struct VideoFrame {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::int64_t number = -1;  // 0 for the clip's first picture
};

}  // namespace qv::video
