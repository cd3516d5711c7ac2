// Starting and stopping the microphone's backend: SDL2 capture, no input device, or a sound file
// spoken at the pace of the engine's clock. Leans on the backends under engine/platform/ and on
// the engine log.
#pragma once

#include <string>

#include "src/main/options.h"

namespace qv::program {

// The input device of a run without --mic or --mic-file: SDL's in a window on the real clock,
// none in headless runs and scenarios, so that they give the same result on every machine.
MicOption defaultMic(bool realTime);

// Replaces the microphone's backend with the one chosen. SDL's audio subsystem failing to start
// leaves no input device after one plain line; a file that cannot be read is refused: false,
// with `error` saying why.
bool startMic(const MicOption& choice, std::string& error);

// Closes the backend (and any capture under way).
void stopMic();

}  // namespace qv::program
