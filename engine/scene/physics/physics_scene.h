// The world's physics: the physics service's world, fed from the scene's colliders and rigid
// bodies, stepped in the frame's fixed steps, and its trigger events delivered to components.
// Each scene world owns one (World::physics()), made when the first collider or body wakes.
//
// In each fixed step (after the each-physics-step callbacks):
//   1. colliders and bodies take their objects' transforms (moved, turned, scaled, re-layered);
//   2. the service steps;
//   3. bodies that moved put their objects there;
// and then, from the buffer of that step, enter / stay / leave callbacks go to the components
// of both objects: each is given the other one's collider.
//
// A collider that leaves the world (its component disabled, its object deactivated or
// destroyed) ends its overlaps there and then: the leave callbacks run at once, while both
// colliders can still be read, and neither is reported again. The leaving object's own
// components hear of it even while they are being switched off with it.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"

namespace qv {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    physics::PhysicsWorld& world() { return world_; }
    const physics::PhysicsWorld& world() const { return world_; }

    // Phase 2 of the frame, in each fixed step of `dt` seconds.
    void step(float dt);
    void dispatchTriggers();

    // Called by the components as they come and go.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);
    // A collider's shape or pose changed outside the step (a character moved itself).
    void noteMoved(Collider& c);

    // The component behind a service collider, or null once it is gone.
    static Collider* colliderOf(std::uint64_t userData);
    static Collider* colliderOf(const physics::PhysicsWorld& world, physics::ColliderId id);

    std::size_t colliderCount() const { return colliders_.size(); }

private:
    void syncCollider(Collider& c);
    void syncBody(Rigidbody& rb);
    bool makeCollider(Collider& c);
    void deliver(const physics::TriggerEvent& e, const Collider* leaving);
    void attachToBody(Collider& c, Rigidbody& rb);
    template <class T>
    static void eraseFrom(std::vector<T*>& list, T& item);

    physics::PhysicsWorld world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<physics::TriggerEvent> pending_;
};

}  // namespace qv
