// The progress panel of the user's recordings: it follows the recordings player's audio source
// and stands in the list where the element of the playing recording stood, captioned as that
// element. It waits for the player's clip before it reads the length. A scene-local manager
// published in `instanse`; leans on the recordings player and the sound panels' registry.
#pragma once

#include "app/guidance/SoundProgressPanel.h"
#include "engine/core/coroutine.h"

namespace qv::app {

class PlayerUserSoundProgress : public SoundProgressPanel {
public:
    static inline Ref<PlayerUserSoundProgress> instanse;

    void InitElement();
    Routine initValues();

    void onEnable() override { InitElement(); }

protected:
    void onCreate() override { instanse = Ref<PlayerUserSoundProgress>(this); }
    AudioSource* source() const override;
    GameObject* hiddenRow() const override;
};

}  // namespace qv::app
