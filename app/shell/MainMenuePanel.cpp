// MainMenuePanel: five buttons, five handlers.
#include "app/shell/MainMenuePanel.h"

#include "app/common/BindButton.h"
#include "app/common/GameConstant.h"
#include "app/shell/GameSceneManager.h"
#include "engine/core/log.h"

namespace qv::app {

void MainMenuePanel::onStart() {
    AddListener();
}

void MainMenuePanel::AddListener() {
    bindButton(this, ummraButton, "ummraButton", &MainMenuePanel::UmmraButtonClick);
    bindButton(this, freePlayButton, "freePlayButton", &MainMenuePanel::FreePlayButtonClick);
    bindButton(this, settingButton, "settingButton", &MainMenuePanel::settingButtonClick);
    bindButton(this, profileButton, "profileButton", &MainMenuePanel::profileButtonClick);
    bindButton(this, languageButton, "languageButton", &MainMenuePanel::LnguageButtonClick);
}

void MainMenuePanel::play(PlayType playType) {
    if (!GameSceneManager::instance || !PlayTypeManager::instance) {
        log::error("MainMenuePanel: opening the Haram needs a GameSceneManager and a PlayTypeManager");
        return;
    }
    // Set in the same frame as the request, before the load starts (it waits a frame first).
    // A request refused because another load runs must not change the mode of that visit.
    if (GameSceneManager::instance->OpenScene(GameConstant::MakkaSceneName))
        PlayTypeManager::instance->currentPlayType = playType;
}

void MainMenuePanel::UmmraButtonClick() {
    play(PlayType::Umraa);
}
void MainMenuePanel::FreePlayButtonClick() {
    play(PlayType::FreePlay);
}

void MainMenuePanel::open(Ref<GameObject> UIMainMenueReferene::*slot, const char* name) {
    UIMainMenueReferene* ui = UIMainMenueReferene::instance.get();
    if (ui && ui->*slot)
        (ui->*slot)->SetActive(true);
    else
        log::error(std::string("MainMenuePanel: there is no ") + name + " to open");
}

void MainMenuePanel::settingButtonClick() {
    open(&UIMainMenueReferene::SettingPanel, "SettingPanel");
}
void MainMenuePanel::profileButtonClick() {
    open(&UIMainMenueReferene::ProfilePanel, "ProfilePanel");
}
void MainMenuePanel::LnguageButtonClick() {
    open(&UIMainMenueReferene::LanguagePanel, "LanguagePanel");
}

}  // namespace qv::app
