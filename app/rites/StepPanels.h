// What the rite step panels share: a button that moves the step machine on, said once if the
// machine is missing; and the two sunnah cards, whose yes and no lead to the same step, yes
// then playing the practice's guide clip and no closing the card. Leans on TransationManager.
#pragma once

#include <string>

#include "app/rites/RiteStage.h"
#include "app/rites/TransationManager.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app::rites {

// `step` of the scene's TransationManager; false after an error line naming `panel` when there
// is none.
inline bool tourStep(const std::string& panel, void (TransationManager::*step)()) {
    TransationManager* machine = TransationManager::instance.get();
    if (!machine) {
        log::error(panel + ": no TransationManager in the scene; the tour does not go on");
        return false;
    }
    (machine->*step)();
    return true;
}

class SunnahPanel : public Component {
public:
    Ref<ui::Button> yesButton;
    Ref<ui::Button> noButton;

    void Addlistener();
    void YesButtonClick();
    void NoButtonClick();

protected:
    SunnahPanel(void (TransationManager::*step)(), int voice) : step_(step), voice_(voice) {}
    void onStart() override { Addlistener(); }

private:
    void (TransationManager::*step_)();
    int voice_;
};

}  // namespace qv::app::rites
