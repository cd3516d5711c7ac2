// EhramPanel: Step4 of the tour, or home.
#include "app/rites/EhramPanel.h"

#include "app/common/BindButton.h"
#include "app/rites/StepPanels.h"

namespace qv::app {

// Binds the card's two buttons: one passes Step4 of TransationManager to tourStep, the other opens
// the main scene through a RiteStage labelled with the panel's name.
void EhramPanel::Addlistener() {
    bindButton(this, EhramButton, "EhramButton", &EhramPanel::EhramButtonClick);
    bindButton(this, homeButton, "homeButton", &EhramPanel::homeSceneButtonClcik);
}

void EhramPanel::EhramButtonClick() {
    rites::tourStep("EhramPanel", &TransationManager::Step4);
}

void EhramPanel::homeSceneButtonClcik() {
    rites::RiteStage("EhramPanel").openMainScene();
}

}  // namespace qv::app
