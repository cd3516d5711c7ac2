// The guide clip list's progress panel: it follows the guide voice player's audio source and
// stands in the list where the row of the playing clip stood, with that row's name as its
// caption. A scene-local manager; leans on the guide voice player and the sound panels'
// registry.
#pragma once

#include "app/guidance/SoundProgressPanel.h"

namespace qv::app {

class PlayerSoundProggress : public SoundProgressPanel {
public:
    static inline Ref<PlayerSoundProggress> instance;

    void initValues();

    void onEnable() override { initValues(); }

protected:
    void onCreate() override { instance = Ref<PlayerSoundProggress>(this); }
    AudioSource* source() const override;
    GameObject* hiddenRow() const override;
};

}  // namespace qv::app
