// SkipVedioPanel3: its hand-over.
#include "app/rites/SkipVedioPanel3.h"

namespace qv::app {

void SkipVedioPanel3::Skip() {
    if (UmraSteps* s = steps("the pilgrim does not walk on")) s->Skip();
}

}  // namespace qv::app
