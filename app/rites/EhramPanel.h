// The Ihram clothing card of the guided tour (the Lebas slot): its Ihram button goes on to the
// intention video of the step machine, its home button back to the main scene. Buttons bound
// on the first frame. Leans on TransationManager.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app {

class EhramPanel : public Component {
public:
    Ref<ui::Button> EhramButton;
    Ref<ui::Button> homeButton;

    void Addlistener();
    void EhramButtonClick();
    void homeSceneButtonClcik();

protected:
    void onStart() override { Addlistener(); }
};

}  // namespace qv::app
