// BlendAnimPanel: the garment steps and the two clothing videos.
#include "app/rites/BlendAnimPanel.h"

#include <algorithm>
#include <string>

#include "app/common/BindButton.h"
#include "app/guidance/GuideVoiceController.h"
#include "app/rites/AnimationBlendShapeManager.h"
#include "app/rites/SceneManagers.h"
#include "app/rites/VediosManager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {

// Turns button presses into garment sweeps, or into a video with its voice and text. The next and
// previous handlers move index and then call SetReddaValue, which maps the step to a setter of
// AnimationBlendShapeManager. The two video buttons go through playRite, where a single number
// selects the video, the guide voice and the instruction alike.
void BlendAnimPanel::onCreate() {
    index = -1;
    bindButton(this, nextButton, "nextButton", &BlendAnimPanel::NextRedda);
    bindButton(this, previoisButton, "previoisButton", &BlendAnimPanel::PrevtRedda);
    bindButton(this, EhramButton, "EhramButton", &BlendAnimPanel::EhramButtonClick);
    bindButton(this, Etba3Button, "Etba3Button", &BlendAnimPanel::Etba3ButtonClick);
}

// Uses the same name that playRite registers the instruction under; the two strings must stay
// equal for the text to go with the panel.
void BlendAnimPanel::onDisable() {
    rites::RemoveInstruction("BlendAnimPanel");
}

void BlendAnimPanel::NextRedda() {
    index = std::min(index + 1, 2);
    SetReddaValue();
}

// From the initial -1 this gives max(-2, 0) = 0, so previous as the very first press also starts
// step 0.
void BlendAnimPanel::PrevtRedda() {
    index = std::max(index - 1, 0);
    SetReddaValue();
}

void BlendAnimPanel::SetReddaValue() {
    // By now index has already moved, so after a missing manager the next press continues from the
    // new step.
    AnimationBlendShapeManager* manager = AnimationBlendShapeManager::instance.get();
    if (!manager) {
        log::error("BlendAnimPanel on " + gameObject()->path() + ": the garment step " + std::to_string(index) +
                   " needs an AnimationBlendShapeManager, and there is none in the scene");
        return;
    }
    switch (index) {
        case 0:
            manager->Redaa1();
            break;
        case 1:
            manager->Redaa2();
            break;
        case 2:
            // Step 2 sets the same target as step 1.
            manager->Redaa3();
            break;
        // Reached when index is still -1, that is when SetReddaValue is called before any step was
        // chosen.
        default:
            break;
    }
}

// The three parts are independent: a missing manager is logged, and the others still run.
void BlendAnimPanel::playRite(int number) {
    if (VediosManager* videos = VediosManager::instance.get())
        videos->PlayVedio(number);
    else
        log::error("BlendAnimPanel on " + gameObject()->path() + ": video " + std::to_string(number) +
                   " needs a VediosManager, and there is none in the scene");
    if (GuideVoiceController* voice = GuideVoiceController::instance.get())
        voice->PlayByIndex(number);
    else
        log::error("BlendAnimPanel on " + gameObject()->path() + ": guide voice " + std::to_string(number) +
                   " needs a GuideVoiceController, and there is none");
    rites::ReplaceInstruction("BlendAnimPanel", number);
}

void BlendAnimPanel::EhramButtonClick() {
    playRite(2);
}
void BlendAnimPanel::Etba3ButtonClick() {
    playRite(3);
}

}  // namespace qv::app
