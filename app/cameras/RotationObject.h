// A spinning decoration.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv::app {

// Spins a decoration about its own axes by `r` times the seconds since the app started, so the
// spin quickens the longer the app runs.
class RotationObject : public Component {
public:
    Vec3 r{0, 0, 0};

    // Engine hooks, public so that the registry sees which ones the type has.
    void onUpdate() override;
};

}  // namespace qv::app
