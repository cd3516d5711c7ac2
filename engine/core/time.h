// Game time as the frame sees it: time since start, this frame's time step, the frame count and
// the fixed physics step. Written only by the world's frame; read by everyone.
#pragma once

#include <cstdint>

namespace qv {

struct Time {
    static inline double time = 0.0;             // seconds of game time since start
    static inline float deltaTime = 0.0f;        // this frame's step
    static inline float fixedDeltaTime = 0.02f;  // physics step
    static inline double fixedTime = 0.0;        // time of the current or last fixed step
    static inline std::int64_t frameCount = 0;   // frames begun since start
    static inline double realtimeSinceStartup = 0.0;
    static inline bool inFixedStep = false;

    static void reset() {
        time = 0.0;
        deltaTime = 0.0f;
        fixedDeltaTime = 0.02f;
        fixedTime = 0.0;
        frameCount = 0;
        realtimeSinceStartup = 0.0;
        inFixedStep = false;
    }
};

}  // namespace qv
