// Wrong way by facing: in the guided Umrah, after each frame, compares the turn of a point that
// turns with the pilgrim with the turn of the ring's target waypoint. The waypoints face back
// along the way, so walking the right way the two are turned well apart (|q1·q2| < 0.3, over
// about 145 degrees); anything closer raises the alert. Free play is never told.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class DetectWrongWay : public Component {
public:
    Ref<GameObject> frontPoint;
    bool isWrongWay = false;

    // Engine hooks, public so that the registry sees which ones the type has.
public:
    void onLateUpdate() override;
};

}  // namespace qv::app
