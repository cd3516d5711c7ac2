// SettingDataManeger: the settings record against the store keys "GV", "In", "AS" and "L".
#include "app/state/SettingDataManeger.h"

#include <string>

#include "app/common/GameConstant.h"
#include "engine/core/log.h"
#include "engine/prefs/store.h"

namespace qv::app {
namespace {

bool isUiLanguage(int value) {
    return value >= 0 && value < SettingDataManeger::kUiLanguageCount;
}

}  // namespace

void SettingDataManeger::onStart() {
    LoadData();
}

void SettingDataManeger::Language(int value) {
    if (!isUiLanguage(value)) {
        log::error("SettingDataManeger: " + std::to_string(value) + " is not a UI language (0 to 3); kept " +
                   std::to_string(settingData.language));
        return;
    }
    settingData.language = value;
    OnChangeLanguage.emit();
    SaveData();
}

void SettingDataManeger::LoadData() {
    using C = GameConstant;
    const prefs::Store& store = prefs::global();
    settingData.guideVoice = store.getInt(C::GuideVoiceKey, 1);
    settingData.instrection = store.getInt(C::InstructionsKey, 1);
    settingData.ambaintSound = store.getInt(C::AmbiantSoundKey, 1);
    const int language = store.getInt(C::LanguageKey, 0);
    if (isUiLanguage(language)) {
        settingData.language = language;
    } else {
        // A damaged value would index every per-language array out of range: fall back to the
        // fresh-install language, and leave the stored value for whoever investigates.
        log::error("SettingDataManeger: stored language " + std::to_string(language) +
                   " is not a UI language; using 0");
        settingData.language = 0;
    }
}

void SettingDataManeger::SaveData() {
    using C = GameConstant;
    prefs::Store& store = prefs::global();
    store.setInt(C::GuideVoiceKey, settingData.guideVoice);
    store.setInt(C::InstructionsKey, settingData.instrection);
    store.setInt(C::AmbiantSoundKey, settingData.ambaintSound);
    store.setInt(C::LanguageKey, settingData.language);
}

}  // namespace qv::app
