// Puts its object back where it stood on its first frame when the R key is let go.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv::app {

class Reset : public Component {
public:
    Vec3 startPos{0, 0, 0};
    Quat startRot{1, 0, 0, 0};

    // Engine hooks, public so that the registry sees which ones the type has.
    void onStart() override;
    void onUpdate() override;
};

}  // namespace qv::app
