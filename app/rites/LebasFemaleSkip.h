// The skip button of the female pilgrim's Ihram clothing rite (the lebasFemaleSkip slot): it
// watches nothing; its button puts the idle female figure away, brings the first-person camera
// back and opens the rite map. Hiding it does nothing more. Leans on RiteSkipPanel.
#pragma once

#include "app/rites/RiteSkipPanel.h"

namespace qv::app {

class LebasFemaleSkip : public rites::RiteSkipPanel {
public:
    Ref<ui::Button> SkipButton;

    LebasFemaleSkip() : RiteSkipPanel(Watches::Nothing, 0) {}

    void Addlistener() { bindSkip(SkipButton, "SkipButton"); }
    void Skip() override;

protected:
    void onStart() override { Addlistener(); }
    void whenHidden() override {}
};

}  // namespace qv::app
