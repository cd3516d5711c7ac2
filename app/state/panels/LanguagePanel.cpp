// LanguagePanel: the language, then where the launch counter says to go.
#include "app/state/panels/LanguagePanel.h"

#include "app/common/BindButton.h"
#include "app/common/CurrentChoice.h"
#include "app/common/GameConstant.h"
#include "app/state/SettingDataManeger.h"
#include "app/state/panels/MainPanels.h"
#include "engine/core/log.h"
#include "engine/prefs/store.h"

namespace qv::app {
namespace {

int launches() {
    return prefs::global().getInt(GameConstant::GameLunched, 0);
}

}  // namespace

void LanguagePanel::onStart() {
    bindButton(this, ArabicButton, "ArabicButton", &LanguagePanel::ArabickButtonClick);
    bindButton(this, EnglishButton, "EnglishButton", &LanguagePanel::EnglishButtonClick);
    bindButton(this, IndomnisaianButton, "IndomnisaianButton", &LanguagePanel::IndonisianButtonClick);
    bindButton(this, UrduButton, "UrduButton", &LanguagePanel::UrduButtonClick);
    if (backButton) bindButton(this, backButton, "backButton", &LanguagePanel::BackButtonClick);
}

void LanguagePanel::onEnable() {
    const Ref<ui::Button> choices[] = {ArabicButton, EnglishButton, IndomnisaianButton, UrduButton};
    markCurrentChoice(choices, SettingDataManeger::instance ? SettingDataManeger::instance->Language() : -1);
    // The first launch's choice leads on to the character choice: there is no menu to go back to
    // yet. The panel opens on that launch before the count of starts takes it in.
    if (backButton) backButton->gameObject()->SetActive(launches() > 1);
}

void LanguagePanel::BackButtonClick() {
    setMainPanel(main_panels::MainMenue, true, *this);
    gameObject()->SetActive(false);
}

void LanguagePanel::setLanguage(int language) {
    // The settings raise the language change for the labels and save.
    if (SettingDataManeger::instance)
        SettingDataManeger::instance->Language(language);
    else
        log::error("LanguagePanel: no SettingDataManeger; the UI language stays as it is");
}

void LanguagePanel::onToCharacterChoice(int language) {
    prefs::global().setInt(GameConstant::GameLunched, launches() + 1);
    setLanguage(language);
    setMainPanel(main_panels::SelectCharacter, true, *this);
    setMainPanel(main_panels::MainMenue, false, *this);
}

void LanguagePanel::backToMenu(int language) {
    setLanguage(language);
    setMainPanel(main_panels::MainMenue, true, *this);
}

void LanguagePanel::choose(int language) {
    if (launches() == 1)
        onToCharacterChoice(language);
    else
        backToMenu(language);
    gameObject()->SetActive(false);
}

void LanguagePanel::EnglishButtonClick() {
    choose(1);
}
void LanguagePanel::IndonisianButtonClick() {
    choose(2);
}
void LanguagePanel::UrduButtonClick() {
    choose(3);
}

// Arabic leads to the character choice for as long as "GL" is at most 2, so within the first
// run it does so once more than the other languages.
void LanguagePanel::ArabickButtonClick() {
    if (launches() > 2)
        backToMenu(0);
    else
        onToCharacterChoice(0);
    gameObject()->SetActive(false);
}

}  // namespace qv::app
