// Picks and opens the audio output for the process-wide mixer, with the no-sound-card fallback.
#include "src/main/audio_output.h"

#include <memory>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/platform/null/null_audio_device.h"
#include "engine/platform/sdl/sdl_audio_device.h"

namespace qv::program {
using audio::mixer;
using audio::Mixer;
namespace {

// The mixer itself is never destroyed; this closes its device at exit so that the SDL thread
// does not outlive the program's statics.
void closeDeviceAtExit() {
    struct Closer {
        ~Closer() { mixer().setDevice(nullptr); }
    };
    static Closer closer;
}

}  // namespace

AudioBackend startAudio(AudioBackend wanted) {
    closeDeviceAtExit();
    Mixer& m = mixer();
    // The old device lets go of SDL's audio subsystem first, so a fallback may re-initialise it.
    m.setDevice(nullptr);
    if (wanted == AudioBackend::Sdl) {
        platform::sdl::AudioOpenResult opened = platform::sdl::openAudioDevice(m);
        if (opened.device) {
            if (!opened.problem.empty())
                log::info("Audio: no output device (" + opened.problem + "); playing silently on SDL's dummy driver");
            m.setDevice(std::move(opened.device));
            return AudioBackend::Sdl;
        }
        log::info("Audio: no output device (" + opened.problem + "); audio is silent and follows the engine clock");
    }
    m.setDevice(std::make_unique<platform::null::NullAudioDevice>(m));
    return AudioBackend::Null;
}

void stopAudio() {
    mixer().setDevice(nullptr);
}

}  // namespace qv::program
