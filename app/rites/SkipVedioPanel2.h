// The skip panel of the scripted animation of how to start the Tawaf (the SkipPanel3 slot):
// when the animation has ended, or on its button, the pilgrim walks the Tawaf
// (StartTwafPlayer, which hides every skip panel itself).
// Leans on RiteSkipPanel.
#pragma once

#include "app/rites/RiteSkipPanel.h"

namespace qv::app {

class SkipVedioPanel2 : public rites::RiteSkipPanel {
public:
    Ref<ui::Button> SkiipButton;

    SkipVedioPanel2() : RiteSkipPanel(Watches::Animation, 0) {}

    void Addlistener() { bindSkip(SkiipButton, "SkiipButton"); }
    void Skip() override;
    // Waits `t` seconds, then the Tawaf walking step (no operation starts it).
    Routine SkipAter(float t);

protected:
    void onStart() override { Addlistener(); }
};

}  // namespace qv::app
