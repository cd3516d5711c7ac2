// The physics world's rigid bodies: a Bullet rigid body over a compound of its colliders, with
// its own gravity, sleep and kinematic state.
#include <algorithm>

#include "engine/physics/bullet_world.h"

namespace qv::physics {

// Keeps rigid bodies in generational slots and passes calls on to Bullet. A body starts with an
// empty compound that colliders join later, and `updateMass` turns its definition into mass,
// damping, gravity and kinematic flags, both at creation and when properties change. The methods
// that take an id look it up first, so a stale one does nothing or yields a default. Live pose and
// velocity belong to Bullet; the pose in the stored definition is only the starting one.
BodyId PhysicsWorld::createBody(const BodyDef& def) {
    Impl& w = *impl_;
    const std::uint32_t slot = allocate(w.bodies, w.freeBodies);
    BodySlot& b = *w.bodies[slot];
    b.def = def;
    b.record = Record{Record::Kind::Body, slot, def.layer, false};
    b.compound = std::make_unique<btCompoundShape>();
    // The mass of 1 is a placeholder that `updateMass` replaces. There is no motion state, so
    // poses are read from and written to the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get());
    info.m_startWorldTransform = toBt(def.position, def.rotation);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.record);
    // Gravity is the body's own: off for bodies that do not use it, whatever the world's is.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Must come before `addRigidBody`: Bullet decides from the flags at that moment whether the
    // body joins the list it steps.
    w.updateMass(b);
    w.world.addRigidBody(b.body.get(), kGroupBody, maskOf(kGroupBody));
    if (def.isKinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
    if (def.startAsleep) b.body->forceActivationState(ISLAND_SLEEPING);
    return {slot, b.generation};
}

void PhysicsWorld::destroyBody(BodyId id) {
    Impl& w = *impl_;
    BodySlot* b = w.body(id);
    if (!b) return;
    // Its colliders stay in the world, fixed where the body leaves them.
    for (auto& c : w.colliders)
        if (c->live && c->def.body == id) attachCollider(w.idOf(c->record.slot), {}, {}, {});
    // Detaching the colliders above needed the body's pose and compound, so both are given up only
    // now, with Bullet letting go first.
    w.world.removeRigidBody(b->body.get());
    b->body.reset();
    b->compound.reset();
    b->live = false;
    w.freeBodies.push_back(id.index);
}

bool PhysicsWorld::isValid(BodyId id) const {
    return impl_->body(id) != nullptr;
}

Pose PhysicsWorld::bodyPose(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    if (!b) return {};
    const btTransform& t = b->body->getWorldTransform();
    return Pose{fromBt(t.getOrigin()), fromBt(t.getRotation())};
}

void PhysicsWorld::setBodyPose(BodyId id, Vec3 position, Quat rotation) {
    Impl& w = *impl_;
    BodySlot* b = w.body(id);
    if (!b) return;
    const btTransform t = toBt(position, rotation);
    b->body->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the gap between this transform and the world
    // one; keeping them equal makes the move a jump without speed.
    b->body->setInterpolationWorldTransform(t);
    w.world.updateSingleAabb(b->body.get());
    w.followBodies();
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b ? fromBt(b->body->getLinearVelocity()) : Vec3(0);
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 v) {
    if (BodySlot* b = impl_->body(id)) {
        b->body->setLinearVelocity(toBt(v));
        if (glm::length(v) > 0) b->body->activate(true);
    }
}

void PhysicsWorld::addForce(BodyId id, Vec3 force, ForceMode mode) {
    BodySlot* b = impl_->body(id);
    if (!b || b->def.isKinematic) return;
    btRigidBody& rb = *b->body;
    // The same floor as in `updateMass`, so that mass cancels out: 3 m/s² on 2 kg becomes 6 N,
    // which Bullet divides by 2 again.
    const float mass = std::max(b->def.mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            rb.applyCentralForce(toBt(force * mass));
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            rb.setLinearVelocity(rb.getLinearVelocity() + toBt(force));
            break;
    }
    rb.activate(true);
}

void PhysicsWorld::sleep(BodyId id) {
    if (BodySlot* b = impl_->body(id)) {
        // Velocity left in place would carry the body on when it wakes.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->forceActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::wakeUp(BodyId id) {
    if (BodySlot* b = impl_->body(id)) {
        // A kinematic body goes back to the state that never falls asleep by itself.
        b->body->forceActivationState(b->def.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        b->body->setDeactivationTime(0);
    }
}

bool PhysicsWorld::isSleeping(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::setBodyProperties(BodyId id, const BodyDef& def) {
    Impl& w = *impl_;
    BodySlot* b = w.body(id);
    if (!b) return;
    const bool wasKinematic = b->def.isKinematic;
    // The starting pose is kept, as changing properties does not move the body.
    const Vec3 position = b->def.position;
    const Quat rotation = b->def.rotation;
    b->def = def;
    b->def.position = position;
    b->def.rotation = rotation;
    b->record.layer = def.layer;
    w.updateMass(*b);
    if (wasKinematic != def.isKinematic && !isSleeping(id))
        b->body->forceActivationState(def.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

bool PhysicsWorld::bodyMoved(BodyId id) const {
    const BodySlot* b = impl_->body(id);
    // Set by `step`: true means awake and not kinematic after the step, not that the pose differs.
    return b && b->moved;
}

}  // namespace qv::physics
