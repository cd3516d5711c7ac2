// SwitcherElement: stepping with wrap-around, and the label in the current language.
#include "app/state/panels/SwitcherElement.h"

#include <string>

#include "app/common/BindButton.h"
#include "app/localisation/LanguageManager.h"
#include "app/localisation/RightToLeftShaping.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {

void SwitcherElement::onCreate() {
    bindButton(this, NextButton, "NextButton", &SwitcherElement::NextButtonClick);
    bindButton(this, PreviousButton, "PreviousButton", &SwitcherElement::PreviousButtonClicked);
    // A name shown in one language must not stay when the language changes under it (Arabic to
    // Urdu keeps the same layout on screen).
    Ref<SwitcherElement> self(this);
    languageChanged_ = SettingDataManeger::OnChangeLanguage.connect([self] {
        if (self && !self->switcherNmaes.empty()) self->SetIndex();
    });
}

void SwitcherElement::onDestroy() {
    if (languageChanged_) SettingDataManeger::OnChangeLanguage.disconnect(languageChanged_);
    languageChanged_ = Connection();
}

bool SwitcherElement::hasNames() const {
    if (!switcherNmaes.empty()) return true;
    log::error("SwitcherElement on " + gameObject()->path() + " has no names to switch between");
    return false;
}

void SwitcherElement::NextButtonClick() {
    if (!hasNames()) return;
    const int count = static_cast<int>(switcherNmaes.size());
    // A position set from outside may lie past either end; stepping brings it back in range.
    index = index < 0 ? 0 : (index + 1) % count;
    SetIndex();
    SwitchEvent.Invoke();
}

void SwitcherElement::PreviousButtonClicked() {
    if (!hasNames()) return;
    const int count = static_cast<int>(switcherNmaes.size());
    index = index - 1;
    if (index < 0 || index >= count) index = count - 1;
    SetIndex();
    SwitchEvent.Invoke();
}

void SwitcherElement::SetIndex() {
    SetIndex(index);
}

void SwitcherElement::SetIndex(int position) {
    if (position < 0 || position >= static_cast<int>(switcherNmaes.size())) {
        // A stored setting outside the names (say a guide voice value of 5) is shown as nothing
        // rather than read past the end of the list.
        log::error("SwitcherElement on " + gameObject()->path() + ": no name at position " + std::to_string(position) +
                   " of " + std::to_string(switcherNmaes.size()));
        return;
    }
    if (!text) {
        log::error("SwitcherElement on " + gameObject()->path() + ": the slot text is empty");
        return;
    }
    const std::string& key = switcherNmaes[static_cast<std::size_t>(position)];
    auto* languages = Singleton<AutoLocalization::LanguageManager>::instance();
    if (!languages) return text->setText(key);
    if (!languageNames || position > static_cast<int>(Languages::Urdu)) {
        text->setText(languages->GetMeaning(key));
        return;
    }
    const auto language = static_cast<Languages>(position);
    text->setFont(languages->GetFont(language));
    text->setShaping(shapingOf(language));
    text->setText(languages->GetMeaningWithFix(key, language));
}

}  // namespace qv::app
