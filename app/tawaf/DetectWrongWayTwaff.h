// Wrong way by heading zone: while the pilgrim stands in one of the four zones round the Kaaba
// ("Box1" to "Box4"), each physics step, in the guided Umrah, checks the turn of his body (the y
// of its quaternion, sin(heading/2)) against the range that faces the wrong way in that zone.
// The heading goes to the debug log, which is off unless asked for.
#pragma once

#include "engine/scene/component.h"

namespace qv::app {

class DetectWrongWayTwaff : public Component {
public:
    bool isWrongWay = false;

    void CheckWay(Collider& other);

    // Engine hooks, public so that the registry sees which ones the type has.
public:
    void onTriggerStay(Collider& other) override { CheckWay(other); }
};

}  // namespace qv::app
