// The ambient sound switch of the gameplay scene: every source it lists (call to prayer, crowd,
// birds) is audible only while the ambient sound setting is 1, and muted otherwise, without
// being stopped. Applied on the first frame and each time the settings panel flips the setting.
// Leans on the settings and the audio sources.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/component.h"

namespace qv::app {

class GamePlaySounds : public Component {
public:
    std::vector<Ref<AudioSource>> audioSource;

    void ActiveSFX();

protected:
    void onStart() override;
};

}  // namespace qv::app
