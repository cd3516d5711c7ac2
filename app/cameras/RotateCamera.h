// Orbits its object round a pivot from the drag axes: about the world's up axis by "Mouse X",
// then about the world's x axis by "Mouse Y".
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class RotateCamera : public Component {
public:
    Ref<GameObject> t;  // the pivot
    float RotationSpeed = 0;

    // Engine hooks, public so that the registry sees which ones the type has.
    void onUpdate() override;
};

}  // namespace qv::app
