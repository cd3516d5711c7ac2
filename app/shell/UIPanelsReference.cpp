// UIPanelsReference: the movement controls switch, and the current map panel by character and
// UI language, with the shape of mapsUmrra checked when the scene comes up.
#include "app/shell/UIPanelsReference.h"

#include <string>

#include "app/state/GenderManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"

namespace qv::app {

void UIPanelsReference::onCreate() {
    SceneLocalManager::onCreate();
    // The rites index these arrays without looking; a short one is a fault of the scene data,
    // said once here rather than when a rite first stumbles on it.
    if (mapsUmrra.size() != GenderManager::kCharacterCount)
        log::error("UIPanelsReference on " + gameObject()->path() + ": mapsUmrra holds " +
                   std::to_string(mapsUmrra.size()) + " characters, not " +
                   std::to_string(GenderManager::kCharacterCount));
    for (std::size_t g = 0; g < mapsUmrra.size(); ++g) {
        const auto& languages = mapsUmrra[g].mapsLanguage;
        if (languages.size() != SettingDataManeger::kUiLanguageCount)
            log::error("UIPanelsReference on " + gameObject()->path() + ": mapsUmrra[" + std::to_string(g) +
                       "] holds " + std::to_string(languages.size()) + " languages, not " +
                       std::to_string(SettingDataManeger::kUiLanguageCount));
        for (std::size_t l = 0; l < languages.size(); ++l)
            if (!languages[l].map)
                log::error("UIPanelsReference on " + gameObject()->path() + ": mapsUmrra[" + std::to_string(g) +
                           "].mapsLanguage[" + std::to_string(l) + "].map is empty");
    }
}

void UIPanelsReference::ActiveMainPanels(bool value) {
    if (ControlsPanel)
        ControlsPanel->SetActive(value);
    else
        log::error("UIPanelsReference on " + gameObject()->path() + ": the slot ControlsPanel is empty");
}

GameObject* UIPanelsReference::CurrentMapPanel() const {
    if (!GenderManager::instance || !SettingDataManeger::instance) {
        log::error("UIPanelsReference: the current map needs a GenderManager and a SettingDataManeger");
        return nullptr;
    }
    const int character = GenderManager::instance->currentIndex;
    const int language = SettingDataManeger::instance->Language();
    const bool inRange = character >= 0 && static_cast<std::size_t>(character) < mapsUmrra.size() && language >= 0 &&
                         static_cast<std::size_t>(language) < mapsUmrra[character].mapsLanguage.size();
    GameObject* panel = inRange ? mapsUmrra[character].mapsLanguage[language].map.get() : nullptr;
    if (!panel)
        log::error("UIPanelsReference: there is no map panel for character " + std::to_string(character) +
                   " and language " + std::to_string(language));
    return panel;
}

}  // namespace qv::app
