// HajerAswedSkipVedio: back to the walking Tawaf.
#include "app/rites/HajerAswedSkipVedio.h"

#include "app/guidance/GuideVoiceController.h"

namespace qv::app {

void HajerAswedSkipVedio::Skip() {
    if (UmraSteps* s = steps("the pilgrim does not walk on")) s->TwafPlayer();
    gameObject()->SetActive(false);
}

void HajerAswedSkipVedio::whenHidden() {
    // The guide's audio source itself, with the same effect as StopSound.
    GuideVoiceController* voice = GuideVoiceController::instance.get();
    if (voice && voice->audioSource) voice->audioSource->Stop();
}

}  // namespace qv::app
