// The sunnah cards' answers.
#include "app/rites/StepPanels.h"

#include "app/common/BindButton.h"
#include "engine/scene/game_object.h"

namespace qv::app::rites {

// Binds a card's two buttons to answers that both run the stored step_ first and differ only in
// what follows it.
void SunnahPanel::Addlistener() {
    bindButton(this, yesButton, "yesButton", &SunnahPanel::YesButtonClick);
    bindButton(this, noButton, "noButton", &SunnahPanel::NoButtonClick);
}

void SunnahPanel::YesButtonClick() {
    // The result is not looked at: without a step machine the error is logged and the guide clip
    // is still asked for.
    tourStep(typeName(), step_);
    RiteStage(typeName() + ".YesButtonClick").voice(voice_);
}

void SunnahPanel::NoButtonClick() {
    tourStep(typeName(), step_);
    gameObject()->SetActive(false);
}

}  // namespace qv::app::rites
