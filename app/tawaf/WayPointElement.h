// One waypoint's trigger volume: when the pilgrim reaches it, the waypoint after it becomes the
// target. The colour and radius are how the scene editor marks it; nothing reads them at run time.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv::app {

class WayPointElement : public Component {
public:
    int index = 0;  // its own place in WayPointManager's ring
    Color colorGizmoz{1, 1, 0, 1};
    float sizeSphere = 0.5f;

    // Engine hooks, public so that the registry sees which ones the type has.
public:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace qv::app
