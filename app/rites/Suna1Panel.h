// The card that offers the first sunnah practice of the walking Tawaf, Ramal. Yes and no lead
// to Step10 of the tour, which gives the walking back and shows the second sunnah card 25
// seconds later; yes then plays the Ramal guide clip (voice 5), no closes the card. Buttons
// bound on the first frame. Leans on SunnahPanel.
#pragma once

#include "app/rites/StepPanels.h"

namespace qv::app {

class Suna1Panel : public rites::SunnahPanel {
public:
    Suna1Panel() : SunnahPanel(&TransationManager::Step10, 5) {}
};

}  // namespace qv::app
