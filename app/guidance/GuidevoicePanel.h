// The guide clip panel of the profile screen, from which the user listens to the guide clips
// outside the rites. While it is open the guide voice is audible even when the setting has it
// off; closing it stops the clip and puts the setting's mute back. The back button, and the
// phone's back key while the profile is showing, close it. Leans on the guide voice player and
// the main scene's registry.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace qv::app {

class GuidevoicePanel : public Component {
public:
    Ref<ui::Button> backButton;

    void Addlistener();
    void BackButtonClick();

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

protected:
    void onStart() override;
};

}  // namespace qv::app
