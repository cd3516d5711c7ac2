// ViedeoEnding: the three ways on after a rite's video.
#include "app/rites/ViedeoEnding.h"

#include <utility>

#include "app/common/BindButton.h"
#include "app/rites/SceneManagers.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {

// Offers three ways on after a rite: restart it, take the quiz or open the map. SetValues must
// store the rite's entry before the restart button can work, while the other two buttons go
// through openInstead and need no callback. Each way ends by hiding this panel, unless there is
// nothing to go on to.
void ViedeoEnding::onCreate() {
    SceneLocalManager::onCreate();
    bindButton(this, restartButton, "restartButton", &ViedeoEnding::RestartButtonClick);
    bindButton(this, quizButton, "quizButton", &ViedeoEnding::QuizButtonClick);
    bindButton(this, mapButton, "mapButton", &ViedeoEnding::OpenMapButtonClick);
}

void ViedeoEnding::SetValues(VoidRestartButton callback) {
    RestartCallback = std::move(callback);
    if (GameObject* camera = rites::cameraSlot("ViedeoEnding", "VedioCamera")) camera->SetActive(false);
}

void ViedeoEnding::RestartButtonClick() {
    if (!RestartCallback) {
        log::error("ViedeoEnding on " + gameObject()->path() +
                   ": there is no rite to restart (SetValues was not called)");
        return;
    }
    // Called from a copy: the rite's entry may hand this panel its next restart while it runs.
    VoidRestartButton restart = RestartCallback;
    // The panel is hidden after the rite's entry has run, so it ends up closed even if that entry
    // switched it on.
    restart();
    gameObject()->SetActive(false);
}

void ViedeoEnding::QuizButtonClick() {
    openInstead(rites::panelSlot("ViedeoEnding", "QuizPanel"));
}

void ViedeoEnding::OpenMapButtonClick() {
    openInstead(rites::CurrentMapPanel("ViedeoEnding"));
}

void ViedeoEnding::openInstead(GameObject* panel) {
    // Without a target this panel stays open, so the user still has its other buttons.
    if (!panel) return;
    panel->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace qv::app
