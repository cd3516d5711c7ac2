// Rigidbody: the body in the world's physics while live; its own state while not.
#include "engine/scene/physics/rigidbody.h"

#include "engine/scene/game_object.h"
#include "engine/scene/physics/physics_scene.h"
#include "engine/scene/world.h"

namespace qv {
namespace {

// Reads and changes go to the service's body while the component has an id, and fall back to the
// transform or the stored sleep flag while it has none. Enabling and disabling add and remove the
// body through PhysicsScene, which sets and clears that id.
physics::PhysicsWorld& service() {
    return World::current().physics().world();
}

}  // namespace

// Pose, sleep and user data are left for PhysicsScene::add to fill in, since syncBody asks here
// for the properties alone.
physics::BodyDef Rigidbody::definition() const {
    physics::BodyDef d;
    d.mass = mass;
    d.linearDamping = drag;
    d.angularDamping = angularDrag;
    d.useGravity = useGravity;
    d.isKinematic = isKinematic;
    d.freezeRotation = freezeRotation;
    d.layer = gameObject() ? gameObject()->layer : 0;
    return d;
}

Vec3 Rigidbody::position() const {
    return id_ ? service().bodyPose(id_).position : transform().position();
}
Quat Rigidbody::rotation() const {
    return id_ ? service().bodyPose(id_).rotation : transform().rotation();
}

void Rigidbody::setPosition(Vec3 p) {
    transform().setPosition(p);
    if (!id_) return;
    // Noted as already placed, so that syncBody does not take this for an outside move and wake
    // the body.
    placedPosition_ = transform().position();
    service().setBodyPose(id_, placedPosition_, service().bodyPose(id_).rotation);
}

void Rigidbody::setRotation(Quat q) {
    transform().setRotation(q);
    if (!id_) return;
    placedRotation_ = transform().rotation();
    service().setBodyPose(id_, service().bodyPose(id_).position, placedRotation_);
}

Vec3 Rigidbody::velocity() const {
    return id_ ? service().velocity(id_) : Vec3(0);
}
void Rigidbody::setVelocity(Vec3 v) {
    // Without a body the velocity is dropped, not kept for later.
    if (id_) service().setVelocity(id_, v);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!id_) return;
    asleep_ = false;
    service().addForce(id_, force, mode);
}

void Rigidbody::Sleep() {
    asleep_ = true;
    if (id_) service().sleep(id_);
}

void Rigidbody::WakeUp() {
    asleep_ = false;
    if (id_) service().wakeUp(id_);
}

bool Rigidbody::IsSleeping() const {
    return id_ ? service().isSleeping(id_) : asleep_;
}

void Rigidbody::onEnable() {
    World::current().physics().add(*this);
}
void Rigidbody::onDisable() {
    World::current().physics().remove(*this);
}

}  // namespace qv
