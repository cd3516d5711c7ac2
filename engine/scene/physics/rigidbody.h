// Rigidbody: puts its object under physics. A dynamic body falls, is pushed by forces and by
// what it hits, and moves its object; a kinematic one is moved only by its object (or by
// `position`) and pushes dynamic ones out of its way. The colliders on the same object are the
// body's shape. Fields may change at any time; they take effect in the next fixed step.
#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace qv {

using physics::ForceMode;

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;  // linear damping
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

    // The body's position; setting it moves the body and its object at once.
    Vec3 position() const;
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);

    void AddForce(Vec3 force) { AddForce(force, ForceMode::Force); }
    void AddForce(Vec3 force, ForceMode mode);
    // A sleeping body is left alone by the step until something wakes it (a force, WakeUp).
    // Asked before the body is in the world, it starts asleep.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    physics::BodyId id() const { return id_; }
    physics::BodyDef definition() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsScene;

    physics::BodyId id_;
    physics::BodyDef sent_;         // the properties last given to the service
    Vec3 placedPosition_{0, 0, 0};  // where the body last put its object
    Quat placedRotation_{1, 0, 0, 0};
    bool asleep_ = false;  // asked to sleep before it was in the world
    std::int32_t index_ = -1;
};

}  // namespace qv
