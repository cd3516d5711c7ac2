// A keyboard-driven rolling body for trying the physics out: the movement axes push it along the
// heading of a follower object, Space jumps when a short ray finds the ground, Q and E turn the
// heading a quarter round.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics/rigidbody.h"

namespace qv::app {

class BallController : public Component {
public:
    float speed = 500;
    float jumpStrength = 1000;
    Ref<GameObject> parent;  // takes the body's position and the heading
    int layerMask = 0;       // the ground
    Ref<Rigidbody> rb;
    Vec3 movement{0, 0, 0};
    bool inputJump = false;
    Vec3 forwardVector{0, 0, 1};
    bool grounded = false;

    // Engine hooks, public so that the registry sees which ones the type has.
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;

private:
    void turnHeading(float degrees);
};

}  // namespace qv::app
