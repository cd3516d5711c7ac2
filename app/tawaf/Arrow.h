// The guide arrow: floats at a fixed offset from the third-person camera (world axes, so the
// offset does not swing round when the camera turns) and points at the ring's target waypoint.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv::app {

class Arrow : public Component {
public:
    Vec3 offset{0, 0, 0};

    // Engine hooks, public so that the registry sees which ones the type has.
public:
    void onLateUpdate() override;
};

}  // namespace qv::app
