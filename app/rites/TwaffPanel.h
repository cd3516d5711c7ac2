// The Tawaf card of the guided tour: its Tawaf button starts the walking Tawaf (the first
// sunnah panel follows 15 seconds later), its home button goes back to the main scene. Buttons
// bound on the first frame. Leans on TransationManager.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app {

class TwaffPanel : public Component {
public:
    Ref<ui::Button> twaffButton;
    Ref<ui::Button> homeButton;

    void Addlistener();
    void TwaffButtonClick();
    void HomeSceneButtonClick();

protected:
    void onStart() override { Addlistener(); }
};

}  // namespace qv::app
