// The free camera over the Haram: forward/back and sideways on the movement axes each physics
// step, turning on "Mouse X", climbing on "Mouse Y", always kept inside its box (x within
// ±clampX, y within minClampY…MaxClampY, z within ±clampz).
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/physics/rigidbody.h"

namespace qv::app {

class FreeCamFly : public Component {
public:
    float moveSpeed = 0;      // per physics step per unit of axis; the climb per frame too
    float rotationSpeed = 0;  // degrees per second per unit of "Mouse X"
    float clampX = 0;
    float minClampY = 0, MaxClampY = 0;
    float clampz = 0;
    Ref<Rigidbody> rb;

    void Move();
    void Rotate();
    void Fly();
    void Freez() {}

    // Engine hooks, public so that the registry sees which ones the type has.
    void onCreate() override;
    void onFixedUpdate() override { Move(); }
    void onUpdate() override { Rotate(); }
    void onLateUpdate() override;

private:
    void moveTo(Vec3 position);
};

}  // namespace qv::app
