// MainSceneManager: the launch counter on arrival and the exit box on the back key.
#include "app/shell/MainSceneManager.h"

#include "app/common/GameConstant.h"
#include "app/common/UIMainMenueReferene.h"
#include "app/state/SaveManager.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace qv::app {

// Arrival and back key are handled separately: onStart runs the counting step, while the key
// passes through bareMenu_. onLateUpdate writes that flag and onUpdate reads it on the following
// frame, so the order of the two hooks matters.
void MainSceneManager::onStart() {
    OpenLanguagePanel();
}

void MainSceneManager::OpenLanguagePanel() {
    // Both managers are checked before the counter is touched, so a failed start does not use up
    // the first arrival.
    if (!SaveManager::instance || !UIMainMenueReferene::instance) {
        log::error("MainSceneManager: the main scene's start needs a SaveManager and a UIMainMenueReferene");
        return;
    }
    const int launches = SaveManager::instance->GetIntData(GameConstant::GameLunched, 0);
    if (launches == 0) {
        UIMainMenueReferene& ui = *UIMainMenueReferene::instance;
        if (ui.LanguagePanel) ui.LanguagePanel->SetActive(true);
        if (ui.MainMenuePanel) ui.MainMenuePanel->SetActive(true);
    }
    // A stored 0 opens the panels and becomes 1; the next arrival reads 1, opens nothing and
    // stores 2.
    SaveManager::instance->SaveIntData(GameConstant::GameLunched, launches + 1);
}

void MainSceneManager::onUpdate() {
    if (!Input::GetKeyDown(Key::Escape) || !bareMenu_) return;
    if (UIMainMenueReferene::instance && UIMainMenueReferene::instance->MessageExitPanel)
        UIMainMenueReferene::instance->MessageExitPanel->SetActive(true);
}

void MainSceneManager::onLateUpdate() {
    const UIMainMenueReferene* ui = UIMainMenueReferene::instance.get();
    bareMenu_ = ui && !ui->ActivePanels() && ui->MainMenuePanel && ui->MainMenuePanel->activeInHierarchy();
}

}  // namespace qv::app
