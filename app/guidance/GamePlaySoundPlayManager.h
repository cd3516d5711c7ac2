// The gameplay scene's soundscape in order: the call to prayer plays first (it starts by itself
// with its object), and once it is no longer playing the crowd and the birds start, once per
// visit of the scene. Leans on the audio sources.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/component.h"

namespace qv::app {

class GamePlaySoundPlayManager : public Component {
public:
    Ref<AudioSource> peopleSound;
    Ref<AudioSource> birdSound;
    Ref<AudioSource> adanSound;
    bool isFinshedAdan = false;

    void onUpdate() override;

protected:
    void onStart() override;
};

}  // namespace qv::app
