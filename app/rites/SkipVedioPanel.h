// The skip panel of the Miqat video (the SkipPanel1 slot): skips in the frame in which the
// video is seen finished, or on its button, to the end-of-video panel whose restart runs the
// Miqat rite again, and back to walking.
// Leans on RiteSkipPanel.
#pragma once

#include "app/rites/RiteSkipPanel.h"

namespace qv::app {

class SkipVedioPanel : public rites::RiteSkipPanel {
public:
    Ref<ui::Button> SkiipButton;

    SkipVedioPanel() : RiteSkipPanel(Watches::Video, 0) {}

    void Addlistener() { bindSkip(SkiipButton, "SkiipButton"); }
    void Skip() override;
    // Waits `t` seconds, then Skip (no operation starts it).
    Routine skipAfter(float t) { return afterDelay(t, &RiteSkipPanel::SkipButtonClick); }

protected:
    void onStart() override { Addlistener(); }
};

}  // namespace qv::app
