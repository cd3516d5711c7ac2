// The card at the end of the guided tour (the FinishPanel slot): its quiz button opens the
// quiz, its home button goes back to the main scene. Buttons bound on the first frame. Leans on
// TransationManager.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app {

class EndPanel : public Component {
public:
    Ref<ui::Button> quizButton;
    Ref<ui::Button> homeButton;

    void Addlistener();
    void QuizButtonClick();
    void HomeButtonClick();

protected:
    void onStart() override { Addlistener(); }
};

}  // namespace qv::app
