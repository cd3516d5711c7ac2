// SettingPanel: flipping the three settings, and saving them on close.
#include "app/state/panels/SettingPanel.h"

#include <string>
#include <utility>

#include "app/common/BindButton.h"
#include "app/common/UIMainMenueReferene.h"
#include "app/guidance/GuideVoiceController.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {
namespace {

using Setting = int SettingData::*;

SettingData* settings(const char* what) {
    if (SettingDataManeger::instance) return &SettingDataManeger::instance->settingData;
    log::error(std::string("SettingPanel: no SettingDataManeger; ") + what);
    return nullptr;
}

// 1 -> 0 and 0 -> 1; any other value is left alone. The switch then shows the setting: a tap
// that reached the switch itself has moved it already, and moving it to where it is does
// nothing. False when there are no settings.
bool flip(Setting setting, const Ref<ui::ToggleSwitch>& toggle) {
    SettingData* s = settings("the switch changes nothing");
    if (!s) return false;
    int& value = s->*setting;
    if (value == 0 || value == 1) value = 1 - value;
    if (toggle) toggle->SetIsOnWithoutNotify(value == 1);
    return true;
}

}  // namespace

void SettingPanel::onStart() {
    bindButton(this, backButton, "backButton", &SettingPanel::BackButtonClick);
    bindButton(this, guideVoiceButton, "guideVoiceButton", &SettingPanel::GideVoiceButtonClick);
    bindButton(this, instructionsButton, "instructionsButton", &SettingPanel::InstructionsButtonClick);
    bindButton(this, ambientSoundButton, "ambientSoundButton", &SettingPanel::AmbientSoundButtonClick);
}

// At every opening, not only the first: the profile's switchers change the same settings while
// this panel is closed.
void SettingPanel::onEnable() {
    showSettings();
}

void SettingPanel::showSettings() {
    const SettingData* s = settings("the switches show nothing");
    if (!s) return;
    const std::pair<const Ref<ui::ToggleSwitch>*, int> switches[] = {
        {&guideVoiceToggleControl, s->guideVoice},
        {&instructionsToggleControl, s->instrection},
        {&ambientSoundToggleControl, s->ambaintSound},
    };
    for (const auto& [toggle, value] : switches) {
        if (!*toggle) continue;
        (*toggle)->isOn = value == 1;
        (*toggle)->ShowStateInstantly();
    }
}

void SettingPanel::GideVoiceButtonClick() {
    if (!flip(&SettingData::guideVoice, guideVoiceToggleControl)) return;
    GuideVoiceController* player = GuideVoiceController::instance.get();
    if (!player) return log::error("SettingPanel: no GuideVoiceController; the guide voice is not switched");
    player->StopSound();
    player->SetMute();
}

void SettingPanel::InstructionsButtonClick() {
    flip(&SettingData::instrection, instructionsToggleControl);
}

void SettingPanel::AmbientSoundButtonClick() {
    if (!flip(&SettingData::ambaintSound, ambientSoundToggleControl)) return;
    if (gamePlaySounds) gamePlaySounds->ActiveSFX();
}

void SettingPanel::BackButtonClick() {
    GameObject* parent = gameObject()->parent();
    // A panel placed at the root closes itself instead.
    (parent ? parent : gameObject())->SetActive(false);
    if (UIMainMenueReferene::instance && UIMainMenueReferene::instance->MainMenuePanel)
        UIMainMenueReferene::instance->MainMenuePanel->SetActive(true);
}

void SettingPanel::onDisable() {
    if (SettingDataManeger::instance)
        SettingDataManeger::instance->SaveData();
    else
        log::error("SettingPanel: no SettingDataManeger; the settings are not saved");
}

}  // namespace qv::app
