// TwaffPanel: Step8 of the tour, or home.
#include "app/rites/TwaffPanel.h"

#include "app/common/BindButton.h"
#include "app/rites/StepPanels.h"

namespace qv::app {

// Binds the card's two buttons: one enters Step8 through tourStep, which logs an error if the step
// machine is missing, and the other opens the main scene through a RiteStage without touching the
// tour.
void TwaffPanel::Addlistener() {
    bindButton(this, twaffButton, "twaffButton", &TwaffPanel::TwaffButtonClick);
    bindButton(this, homeButton, "homeButton", &TwaffPanel::HomeSceneButtonClick);
}

void TwaffPanel::TwaffButtonClick() {
    rites::tourStep("TwaffPanel", &TransationManager::Step8);
}

void TwaffPanel::HomeSceneButtonClick() {
    rites::RiteStage("TwaffPanel").openMainScene();
}

}  // namespace qv::app
