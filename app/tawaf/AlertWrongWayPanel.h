// The one wrong-way alert of the gameplay scene. The lap detectors and the rite steps all switch
// it through ActivePanel; whichever calls last decides whether it shows. A scene-local manager.
#pragma once

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class AlertWrongWayPanel : public SceneLocalManager<AlertWrongWayPanel> {
public:
    Ref<GameObject> panel;

    // Switches by what the panel shows in the hierarchy, so that an alert under a hidden parent
    // is left alone either way.
    void ActivePanel(bool value);
};

// The detectors' way to the alert: a scene without one is told once per call site's run.
void showWrongWayAlert(bool value);

}  // namespace qv::app
