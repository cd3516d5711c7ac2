// The skip panel of the Ihram clothing rite (the SkipPanel6 slot): 25 seconds after its video
// has ended, or at once on its button, the end-of-video panel whose restart runs the clothing
// rite again, and back to walking. The restart runs the pilgrim's own rite: the man's video, or
// the woman's lesson without one. The clothing card and the idle female figure of the rite go
// with the skip, so that neither stays over the rites that follow.
// Leans on RiteSkipPanel.
#pragma once

#include "app/rites/RiteSkipPanel.h"

namespace qv::app {

class SkipVedioPanel5 : public rites::RiteSkipPanel {
public:
    Ref<ui::Button> SkiipButton;

    SkipVedioPanel5() : RiteSkipPanel(Watches::Video, 25) {}

    void Addlistener() { bindSkip(SkiipButton, "SkiipButton"); }
    void Skip() override;
    // Back to walking and straight to the quiz (no operation calls it).
    void SkipAuto();

protected:
    void onStart() override { Addlistener(); }
};

}  // namespace qv::app
