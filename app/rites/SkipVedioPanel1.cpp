// SkipVedioPanel1: its hand-over, the recorder button and when it is offered.
#include "app/rites/SkipVedioPanel1.h"

#include "app/common/BindButton.h"
#include "app/guidance/GuideVoiceController.h"

namespace qv::app {

void SkipVedioPanel1::onStart() {
    Addlistener();
    offerRecorder(false);
}

void SkipVedioPanel1::Addlistener() {
    bindSkip(SkiipButton, "SkiipButton");
    bindButton(this, recoredButton, "recoredButton", &SkipVedioPanel1::OpenRecored);
}

void SkipVedioPanel1::onEnable() {
    RiteSkipPanel::onEnable();
    offerRecorder(false);
}

void SkipVedioPanel1::offerRecorder(bool offered) {
    offered_ = offered;
    if (recoredButton) recoredButton->interactable = offered;
    if (tutorialTextButton) tutorialTextButton->SetActive(offered);
}

void SkipVedioPanel1::onUpdate() {
    RiteSkipPanel::onUpdate();
    // The intention is said with the guide first; the user repeats it once the clip is over.
    if (offered_ || !gameObject()->activeInHierarchy()) return;
    const GuideVoiceController* voice = GuideVoiceController::instance.get();
    if (!voice || !voice->audioSource || !voice->audioSource->isPlaying()) offerRecorder(true);
}

void SkipVedioPanel1::Skip() {
    endRite(&UmraSteps::Nea1, &UmraSteps::Skip);
    gameObject()->SetActive(false);
}

void SkipVedioPanel1::OpenRecored() {
    rites::RiteStage s = stage("OpenRecored");
    s.removeInstruction();
    s.panel("SkipPanel2", false);
    s.panel("RecoredPanel", true);
}

}  // namespace qv::app
