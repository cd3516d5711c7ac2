// The skip panel of the Ramal rite (the SkipPanel7 slot): it watches nothing, since the end
// of the Ramal animation hands over by itself; its button opens the end-of-video panel whose
// restart runs the Ramal rite again, and ends the rite (SkipRamel).
// Leans on RiteSkipPanel.
#pragma once

#include "app/rites/RiteSkipPanel.h"

namespace qv::app {

class SkipVedioPanel6 : public rites::RiteSkipPanel {
public:
    Ref<ui::Button> SkiipButton;

    SkipVedioPanel6() : RiteSkipPanel(Watches::Nothing, 0) {}

    void Addlistener() { bindSkip(SkiipButton, "SkiipButton"); }
    void Skip() override;

protected:
    void onStart() override { Addlistener(); }
};

}  // namespace qv::app
