// EndPanel: Step20 of the tour, or home.
#include "app/rites/EndPanel.h"

#include "app/common/BindButton.h"
#include "app/rites/StepPanels.h"

namespace qv::app {

// Binds the end card's two buttons: the quiz button passes Step20 to tourStep, and the home button
// opens the main scene through a RiteStage.
void EndPanel::Addlistener() {
    bindButton(this, quizButton, "quizButton", &EndPanel::QuizButtonClick);
    bindButton(this, homeButton, "homeButton", &EndPanel::HomeButtonClick);
}

void EndPanel::QuizButtonClick() {
    rites::tourStep("EndPanel", &TransationManager::Step20);
}

void EndPanel::HomeButtonClick() {
    rites::RiteStage("EndPanel").openMainScene();
}

}  // namespace qv::app
