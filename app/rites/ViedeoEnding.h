// The end-of-video panel that follows a rite's video (or its scripted animation): watch it again
// (the rite's entry runs once more from its start), take the rite's quiz, or go back to the rite
// map. Whoever opens the panel activates it first and then hands it the restart with SetValues.
// A scene-local manager on the EndVedioPanel slot, created at its first activation; leans on
// the shell's panel and camera slots (through SceneManagers).
#pragma once

#include <functional>

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace qv::app {

class ViedeoEnding : public SceneLocalManager<ViedeoEnding> {
public:
    using VoidRestartButton = std::function<void()>;

    // Editor data.
    Ref<ui::Button> restartButton;
    Ref<ui::Button> quizButton;
    Ref<ui::Button> mapButton;
    // Kept until the next SetValues.
    VoidRestartButton RestartCallback;

    // Keeps the restart and turns the video camera off.
    void SetValues(VoidRestartButton RestartCallback);
    // Each runs its way on and closes this panel; when there is nothing to run (no restart
    // given, no quiz panel or map in the scene) the panel stays up, so that the user can still
    // take another way on.
    void RestartButtonClick();
    void QuizButtonClick();
    void OpenMapButtonClick();

protected:
    void onCreate() override;

private:
    void openInstead(GameObject* panel);
};

}  // namespace qv::app
