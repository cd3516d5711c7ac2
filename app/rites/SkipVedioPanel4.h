// The skip panel of the Idtiba' rite (the SkipPanel5 slot): 9 seconds after its video has
// ended, or at once on its button, the end-of-video panel whose restart runs the Idtiba' rite
// again. It first drops the end of a scripted animation still running, so that the rite's
// animation cannot start the video afterwards, and it stops the video, the guide voice and the
// video camera itself.
// Leans on RiteSkipPanel.
#pragma once

#include "app/rites/RiteSkipPanel.h"

namespace qv::app {

class SkipVedioPanel4 : public rites::RiteSkipPanel {
public:
    Ref<ui::Button> SkiipButton;

    SkipVedioPanel4() : RiteSkipPanel(Watches::Video, 9) {}

    void Addlistener() { bindSkip(SkiipButton, "SkiipButton"); }
    void Skip() override;

protected:
    void onStart() override { Addlistener(); }
};

}  // namespace qv::app
