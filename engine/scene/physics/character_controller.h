// CharacterController: a walker's standing capsule. It is a collider (trigger volumes notice
// it, rays hit it) that moves only when told to: Move() carries it through the world, sliding
// along walls, climbing steps up to `stepOffset` and slopes up to `slopeLimit`, keeping to the
// ground, and never passing through solid colliders; its object goes where it ends up. The
// capsule stays upright whatever its object's rotation; `center` is its middle above the
// object's origin (the soles).
#pragma once

#include "engine/physics/character_mover.h"
#include "engine/scene/physics/collider.h"

namespace qv {

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    Vec3 center{0, 1, 0};
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;   // metres
    float skinWidth = 0.02f;   // the gap kept to what it touches

    // Moves by `motion` metres now; returns what it touched (physics::CollisionFlags bits).
    int Move(Vec3 motion);
    // Walks at `speed` metres per second over this frame, horizontally (its y is ignored),
    // falling under gravity when nothing holds it up. True when it stands on the ground after.
    bool SimpleMove(Vec3 speed);

    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    // What the last move achieved, per second.
    Vec3 velocity() const { return velocity_; }

    bool shape(Vec3 scale, physics::ShapeDef& out, std::string& error) const override;
    Vec3 localCenter() const override { return center; }
    bool upright() const override { return true; }
    bool moving() const override { return true; }

private:
    bool grounded_ = false;
    int flags_ = 0;
    float fallSpeed_ = 0.0f;
    Vec3 velocity_{0, 0, 0};
};

}  // namespace qv
