// The skip panel of the Rukn Yamani step of the guided tour (the SkipPanel4 slot): when the
// scripted animation has ended, or on its button, back to walking (Skip of UmraSteps).
// Leans on RiteSkipPanel.
#pragma once

#include "app/rites/RiteSkipPanel.h"

namespace qv::app {

class SkipVedioPanel3 : public rites::RiteSkipPanel {
public:
    Ref<ui::Button> SkiipButton;

    SkipVedioPanel3() : RiteSkipPanel(Watches::Animation, 0) {}

    void Addlistener() { bindSkip(SkiipButton, "SkiipButton"); }
    void Skip() override;

protected:
    void onStart() override { Addlistener(); }
};

}  // namespace qv::app
