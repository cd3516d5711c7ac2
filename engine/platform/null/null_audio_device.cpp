// The headless audio device: time without sound.
#include "engine/platform/null/null_audio_device.h"

namespace qv::platform::null {

void NullAudioDevice::advance(double seconds) {
    renderer_.advanceSilently(seconds);
}

}  // namespace qv::platform::null
