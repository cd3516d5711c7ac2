// SkipVedioPanel4: its hand-over.
#include "app/rites/SkipVedioPanel4.h"

namespace qv::app {

void SkipVedioPanel4::Skip() {
    rites::RiteStage s = stage("Skip");
    s.dropAnimationEnd();
    endRite(&UmraSteps::Etpa3, &UmraSteps::Skip);
    s.stopVideo();
    s.stopVoice();
    s.camera("VedioCamera", false);
    // Comes last because hiding the panel runs its onDisable, which ends a pending skip and stops
    // the voice.
    gameObject()->SetActive(false);
}

}  // namespace qv::app
