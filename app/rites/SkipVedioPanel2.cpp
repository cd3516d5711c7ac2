// SkipVedioPanel2: its hand-over.
#include "app/rites/SkipVedioPanel2.h"

namespace qv::app {

void SkipVedioPanel2::Skip() {
    // Does not hide this panel, unlike the hand-overs that end a video, because StartTwafPlayer
    // does that.
    if (UmraSteps* s = steps("the Tawaf does not start")) s->StartTwafPlayer();
}

Routine SkipVedioPanel2::SkipAter(float t) {
    co_await WaitForSeconds{t};
    // Asked after the wait, since the user may have chosen another scene meanwhile.
    if (rites::sceneBeingLeft()) co_return;
    if (UmraSteps* s = steps("the Tawaf does not start")) s->StartTwafPlayer();
}

}  // namespace qv::app
