// Picks and opens the microphone's backend.
#include "src/main/mic_input.h"

#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/mic/microphone.h"
#include "engine/platform/null/file_mic.h"
#include "engine/platform/sdl/sdl_mic.h"

namespace qv::program {
namespace {

// The microphone itself is never destroyed; this closes its backend at exit so that SDL's
// capture thread does not outlive the program's statics.
void closeBackendAtExit() {
    struct Closer {
        ~Closer() { mic::microphone().setBackend(nullptr); }
    };
    static Closer closer;
}

}  // namespace

MicOption defaultMic(bool realTime) {
    MicOption choice;
    choice.kind = realTime ? MicOption::Kind::Sdl : MicOption::Kind::None;
    return choice;
}

bool startMic(const MicOption& choice, std::string& error) {
    closeBackendAtExit();
    mic::Microphone& m = mic::microphone();
    m.setBackend(nullptr);
    if (choice.kind == MicOption::Kind::File) {
        std::optional<mic::FrequencyRange> range;
        if (choice.min && choice.max) range = mic::FrequencyRange{*choice.min, *choice.max};
        std::string problem;
        auto file = platform::null::FileMic::load(choice.file, range, problem);
        if (!file) {
            error = "--mic-file: " + problem;
            return false;
        }
        m.setBackend(std::move(file));
    } else if (choice.kind == MicOption::Kind::Sdl) {
        std::string problem;
        if (auto sdl = platform::sdl::openMicBackend(problem))
            m.setBackend(std::move(sdl));
        else
            log::info("Microphone: SDL's audio does not start (" + problem + "); there is no input device");
    }
    return true;
}

void stopMic() {
    mic::microphone().setBackend(nullptr);
}

}  // namespace qv::program
