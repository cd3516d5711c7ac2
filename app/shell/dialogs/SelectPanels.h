// A main-scene panel with two layouts, right to left (Arabic, Urdu) and left to right (English,
// Indonesian): shows the one that fits the UI language whenever the panel is enabled, when the
// language changes while it is showing, and when the profile asks (Switch). The back key closes
// the panel unless a panel opened from the profile is on top. Leans on the language manager and
// UIMainMenueReferene.
//
// The back key acts on the screen as the user saw it when he pressed: whether a profile panel
// covered this one is noted at the end of each frame, after every panel has moved. So one press
// closes one panel, whichever of the panels that listen to the key is called first.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class SelectPanels : public Component {
public:
    Ref<GameObject> ArPanel;  // right to left
    Ref<GameObject> EnPanel;  // left to right

    void Switch();

    // Frame hooks are public: the world lists a class by the hooks it overrides.
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    Connection languageChanged_;
    // A profile panel covered this one at the end of the last frame; until a frame has ended
    // with the panel open, the user has not seen it and a press is not meant for it.
    bool covered_ = true;
};

}  // namespace qv::app
