// The card that offers the second sunnah practice of the walking Tawaf, greeting the Black
// Stone. Yes and no lead to Step12 of the tour, which gives the walking back and switches on
// the Rukn Yamani trigger; yes then plays the Black Stone guide clip (voice 6), no closes the
// card. Buttons bound on the first frame. Leans on SunnahPanel.
#pragma once

#include "app/rites/StepPanels.h"

namespace qv::app {

class Suna2Panel : public rites::SunnahPanel {
public:
    Suna2Panel() : SunnahPanel(&TransationManager::Step12, 6) {}
};

}  // namespace qv::app
