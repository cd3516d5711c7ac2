// Starting and stopping the audio output of the process-wide mixer: the SDL2 device (sound, with
// its own thread keeping the sources' time) or the null device (silent, timed by the engine's
// frame clock). Leans on the backends under engine/platform/ and on the engine log.
#pragma once

namespace qv::program {

enum class AudioBackend { Sdl, Null };

// Replaces the running output of mixer() with the wanted backend and returns the backend that
// runs. When SDL opens no output device it falls back to SDL's dummy driver and, failing that, to
// the null device, logging one plain line that says why; it never fails.
AudioBackend startAudio(AudioBackend wanted);

// Closes the output. Sources keep their state and advance on the engine clock again.
void stopAudio();

}  // namespace qv::program
