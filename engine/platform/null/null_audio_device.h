// The headless audio device: no sound, no thread. The engine's clock drives it: each frame's
// advance() moves every playing source on by the frame time, so a test that waits as long as a
// clip sees it end. Implements the narrow device interface of engine/audio/audio_device.h.
#pragma once

#include "engine/audio/audio_device.h"

namespace qv::platform::null {

class NullAudioDevice final : public audio::AudioDevice {
public:
    explicit NullAudioDevice(audio::AudioRenderer& renderer) : renderer_(renderer) {}

    void advance(double seconds) override;
    int sampleRate() const override { return 48000; }
    std::string name() const override { return "null"; }

private:
    audio::AudioRenderer& renderer_;
};

}  // namespace qv::platform::null
