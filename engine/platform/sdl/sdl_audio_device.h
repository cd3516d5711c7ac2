// The SDL2 audio output: one device opened for float stereo, whose thread pulls mixed frames
// from the renderer, so a source's time is what this thread has played. With no sound card SDL
// initialises but cannot open a device; then SDL's "dummy" driver is tried, which keeps the
// device thread (and so real-time playback) without sound. Implements engine/audio/audio_device.h.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace qv::platform::sdl {

struct AudioOpenResult {
    // Null when neither the chosen driver nor the dummy driver opened.
    std::unique_ptr<audio::AudioDevice> device;
    // Why the driver SDL chose (SDL_AUDIODRIVER, or its default) did not open; empty when it did.
    std::string problem;
};

// Opens the default output device of SDL's chosen driver, falling back to the dummy driver.
// Logs nothing; the caller reports the outcome.
AudioOpenResult openAudioDevice(audio::AudioRenderer& renderer);

}  // namespace qv::platform::sdl
