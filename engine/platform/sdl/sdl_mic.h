// SDL2 audio capture as the microphone backend: the input devices SDL lists, the default
// device's rate, and captures whose samples SDL's capture thread hands over through a lock-free
// ring, converted by SDL to mono float at the rate asked for. SDL's dummy driver, which "hears"
// nothing but silence, counts as no input device. Implements engine/mic/mic_backend.h.
#pragma once

#include <memory>
#include <string>

#include "engine/mic/mic_backend.h"

namespace qv::platform::sdl {

// Takes a reference on SDL's audio subsystem for the backend's life. Null, with `problem` set,
// when the subsystem does not start.
std::unique_ptr<mic::MicBackend> openMicBackend(std::string& problem);

}  // namespace qv::platform::sdl
