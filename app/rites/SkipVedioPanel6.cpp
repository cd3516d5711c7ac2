// SkipVedioPanel6: its hand-over.
#include "app/rites/SkipVedioPanel6.h"

namespace qv::app {

void SkipVedioPanel6::Skip() {
    endRite(&UmraSteps::Ramel, &UmraSteps::SkipRamel);
    gameObject()->SetActive(false);
}

}  // namespace qv::app
