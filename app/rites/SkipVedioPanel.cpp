// SkipVedioPanel: its hand-over.
#include "app/rites/SkipVedioPanel.h"

namespace qv::app {

void SkipVedioPanel::Skip() {
    endRite(&UmraSteps::Megat, &UmraSteps::Skip);
    gameObject()->SetActive(false);
}

}  // namespace qv::app
