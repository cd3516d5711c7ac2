// The narrow seam between the mixer and an audio output backend (engine/platform/sdl: a real
// device thread; engine/platform/null: silence driven by the engine's clock). Only the standard
// library is used here, so a backend can implement it without pulling in the rest of the engine.
#pragma once

#include <string>

namespace qv::audio {

// What a device pulls sound and time from: the mixer.
class AudioRenderer {
public:
    virtual ~AudioRenderer() = default;
    // Device thread: fills `frames` interleaved stereo float frames at `rate` Hz and moves every
    // playing source on by what it just played.
    virtual void render(float* stereo, int frames, int rate) = 0;
    // Engine clock: moves every playing source on by `seconds` without producing sound.
    virtual void advanceSilently(double seconds) = 0;
};

class AudioDevice {
public:
    // Closing: once the destructor returns, the device no longer calls its renderer.
    virtual ~AudioDevice() = default;
    // The engine's per-frame hook with the frame time. A device with a thread of its own keeps
    // time by what it plays and ignores this.
    virtual void advance(double seconds) = 0;
    // Output rate in Hz.
    virtual int sampleRate() const = 0;
    // For logs and tests: "null", or "sdl:" followed by the SDL driver ("sdl:dummy").
    virtual std::string name() const = 0;
};

}  // namespace qv::audio
