// Muting an audio source so that it takes effect at once. The component's `mute` field reaches
// the mixer only at the source's next transport call, and a guide clip or an ambient loop that
// is already playing gets none: so the playing state is told as well. Leans on the audio source.
#pragma once

#include "engine/scene/audio_source.h"

namespace qv::app {

inline void setSourceMute(AudioSource& source, bool mute) {
    source.mute = mute;
    source.state().setMute(mute);
}

}  // namespace qv::app
