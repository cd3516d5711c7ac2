// GamePlaySounds: mute or unmute every listed source by the ambient sound setting.
#include "app/guidance/GamePlaySounds.h"

#include "app/guidance/SourceMute.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"

namespace qv::app {

void GamePlaySounds::onStart() {
    ActiveSFX();
}

void GamePlaySounds::ActiveSFX() {
    if (!SettingDataManeger::instance) {
        log::error("GamePlaySounds: no SettingDataManeger; the ambient sounds keep their mute state");
        return;
    }
    // 1 is the only value that means audible.
    const bool mute = SettingDataManeger::instance->settingData.ambaintSound != 1;
    for (const Ref<AudioSource>& source : audioSource)
        if (source) setSourceMute(*source, mute);
}

}  // namespace qv::app
