// The physics world: colliders (fixed, moving, or parts of rigid bodies), rigid bodies, a step
// of fixed length, the trigger events of that step, and queries (rays, shape sweeps,
// overlaps). Built on Bullet 3, which stays behind this header: callers speak in the plain
// types of physics_types.h. One world per scene world; main thread only.
//
// Rules a caller can count on:
//   - Trigger volumes notice moving colliders and rigid bodies, not fixed colliders or other
//     volumes; a volume's events come from the last step() (triggerEvents()), in a fixed order.
//   - destroyCollider() returns the leaves of the collider's overlaps at once, and the collider
//     is never reported again.
//   - Queries skip volumes unless the filter asks for them, and a query that starts inside a
//     convex collider does not report that collider.
//   - A mesh collider is fixed geometry: it cannot be a volume or a part of a body.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_types.h"

namespace qv::physics {

struct WorldDef {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldDef& def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    // ---- colliders ---------------------------------------------------------------------
    // An empty id, with `error` saying why, for a shape that cannot be made (an empty mesh, a
    // mesh volume, a mesh on a body, a size that is not a positive finite number).
    ColliderId createCollider(const ColliderDef& def, std::string& error);
    // Takes the collider out; returns the leave events of the overlaps it was part of.
    std::vector<TriggerEvent> destroyCollider(ColliderId id);
    bool isValid(ColliderId id) const;
    // The shape's centre in the world, or relative to its body when it has one.
    void setColliderPose(ColliderId id, Vec3 position, Quat rotation);
    Pose colliderPose(ColliderId id) const;  // always in the world
    // False, with `error`, when the new shape cannot be made; the old one then stays.
    bool setColliderShape(ColliderId id, const ShapeDef& shape, std::string& error);
    void setColliderLayer(ColliderId id, int layer);
    // Moves the collider onto `body` at a pose relative to it, or (with an empty body) off its
    // body to stay fixed where it is now. Its overlaps go on: no leave, no second enter.
    void attachCollider(ColliderId id, BodyId body, Vec3 localPosition, Quat localRotation);
    std::uint64_t userData(ColliderId id) const;
    bool isTrigger(ColliderId id) const;
    std::size_t colliderCount() const;

    // ---- rigid bodies ------------------------------------------------------------------
    BodyId createBody(const BodyDef& def);
    // Colliders still on the body stay where they are, fixed in the world.
    void destroyBody(BodyId id);
    bool isValid(BodyId id) const;
    Pose bodyPose(BodyId id) const;
    // Puts the body there at once (velocity kept, sleep kept).
    void setBodyPose(BodyId id, Vec3 position, Quat rotation);
    Vec3 velocity(BodyId id) const;
    void setVelocity(BodyId id, Vec3 velocity);
    // Pushes the body through its centre; wakes it. Kinematic bodies ignore forces.
    void addForce(BodyId id, Vec3 force, ForceMode mode = ForceMode::Force);
    void sleep(BodyId id);
    void wakeUp(BodyId id);
    bool isSleeping(BodyId id) const;
    // Mass, damping, gravity, kinematic and frozen rotation from `def` (pose and sleep kept).
    void setBodyProperties(BodyId id, const BodyDef& def);
    // True when the body moved in the last step (awake and dynamic).
    bool bodyMoved(BodyId id) const;

    // ---- the step ----------------------------------------------------------------------
    // One fixed step of `dt` seconds: bodies move, contacts and trigger overlaps are found.
    void step(float dt);
    const std::vector<TriggerEvent>& triggerEvents() const;

    // ---- queries -----------------------------------------------------------------------
    // The nearest hit along a ray from `origin` in `direction` (any length; zero finds
    // nothing), no further than `maxDistance`.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter, Hit& hit) const;
    // Every hit along the ray, nearest first.
    std::vector<Hit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter) const;
    // The first hit of a convex shape (box, sphere, capsule) carried from `from` to `to` without
    // turning; `distance` is how far it got before touching.
    bool sweep(const ShapeDef& shape, Quat rotation, Vec3 from, Vec3 to, const QueryFilter& filter, Hit& hit) const;
    // What the collider `id` overlaps now (at its current pose), with the way out of each.
    std::vector<Penetration> penetrations(ColliderId id, const QueryFilter& filter) const;

    // The Bullet side, defined where only the service's own sources see it.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv::physics
