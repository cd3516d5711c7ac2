// The settings panel of both scenes: three on/off switches for the guide voice, the instruction
// text and the ambient sound. A flip takes effect at once (the guide clip stops and the guide
// voice mutes or unmutes, the ambient sources follow) but reaches the store only when the panel
// closes. Leans on the settings, the guide voice player, the scene's ambient sound switch and
// the main scene's registry.
#pragma once

#include "app/guidance/GamePlaySounds.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle_switch.h"

namespace qv::app {

class SettingPanel : public Component {
public:
    Ref<ui::Button> backButton;
    Ref<ui::Button> guideVoiceButton;
    Ref<ui::Button> instructionsButton;
    Ref<ui::Button> ambientSoundButton;
    Ref<ui::ToggleSwitch> guideVoiceToggleControl;
    Ref<ui::ToggleSwitch> instructionsToggleControl;
    Ref<ui::ToggleSwitch> ambientSoundToggleControl;
    // May be empty: the main scene has no ambient sounds.
    Ref<GamePlaySounds> gamePlaySounds;

    void BackButtonClick();
    void GideVoiceButtonClick();
    void InstructionsButtonClick();
    void AmbientSoundButtonClick();

    void onEnable() override;
    void onDisable() override;

protected:
    void onStart() override;

private:
    // Each switch shows its setting, without the slide.
    void showSettings();
};

}  // namespace qv::app
