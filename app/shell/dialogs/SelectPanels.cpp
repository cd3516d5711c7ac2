// SelectPanels: the layout by UI language, and closing on the back key.
#include "app/shell/dialogs/SelectPanels.h"

#include "app/common/UIMainMenueReferene.h"
#include "app/localisation/LanguageManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace qv::app {

// Enabling picks the layout and subscribes to language changes; disabling ends the subscription,
// so a hidden panel is not switched and catches up through the Switch call when next enabled.
// covered_ links the two frame hooks: onLateUpdate sets it and onUpdate consults it on the next
// frame.
void SelectPanels::onEnable() {
    covered_ = true;
    Switch();
    // The handler holds a Ref and tests it, so a signal arriving after the component is gone does
    // nothing.
    Ref<SelectPanels> self(this);
    languageChanged_ = SettingDataManeger::OnChangeLanguage.connect([self] {
        if (self) self->Switch();
    });
}

void SelectPanels::onDisable() {
    SettingDataManeger::OnChangeLanguage.disconnect(languageChanged_);
}

void SelectPanels::Switch() {
    using AutoLocalization::LanguageManager;
    LanguageManager* languages = Singleton<LanguageManager>::instance();
    if (!languages) return;
    const Languages language = languages->CurrentLanguage();
    // Any language other than these two gets ArPanel.
    const bool leftToRight = language == Languages::English || language == Languages::Indonesian;
    // Checked before either is touched, so a half-filled component keeps its present layout.
    if (!ArPanel || !EnPanel) {
        log::error("SelectPanels on " + gameObject()->path() + ": the slots ArPanel and EnPanel must both be set");
        return;
    }
    if (leftToRight) {
        ArPanel->SetActive(false);
        EnPanel->SetActive(true);
    } else {
        ArPanel->SetActive(true);
        EnPanel->SetActive(false);
    }
}

void SelectPanels::onUpdate() {
    if (Input::GetKeyDown(Key::Escape) && !covered_) gameObject()->SetActive(false);
}

void SelectPanels::onLateUpdate() {
    covered_ = UIMainMenueReferene::instance && UIMainMenueReferene::instance->ActiveProfilePanels();
}

}  // namespace qv::app
