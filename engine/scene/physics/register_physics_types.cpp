// The physics components in the type registry. Scenarios read a walker's `isGrounded` and
// `speed`, a body's `position`, `velocity` and `isSleeping`, and call `Sleep`, `WakeUp` and
// `AddForce`; scene data sets the editor fields.
#include "engine/scene/physics/register_physics_types.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/physics/character_controller.h"
#include "engine/scene/physics/character_walker.h"
#include "engine/scene/physics/mesh_collider.h"
#include "engine/scene/physics/physics_queries.h"
#include "engine/scene/physics/physics_settings.h"
#include "engine/scene/physics/primitive_colliders.h"
#include "engine/scene/physics/rigidbody.h"

namespace qv {

// Ties each physics component's members to the names that scene data and scenarios use, so
// renaming a string here breaks the data that uses it, while renaming a C++ member does not.
// Collider is registered ahead of the shapes that name it as their base. Plain settings are
// writable fields; state worked out by the simulation is given read-only through getters. The
// types here only describe members, and values written through them take effect when the component
// or PhysicsScene next reads them.
void registerPhysicsTypes() {
    // Declared once on the base. A change on a live collider is noticed by
    // PhysicsScene::syncCollider, which destroys the service collider and makes a new one.
    registerType<Collider>("Collider").field("isTrigger", &Collider::isTrigger);
    registerType<BoxCollider>("BoxCollider")
        .base<Collider>("Collider")
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
    // The radius is in the object's units and grows with its largest scale: 0.5 under scale (1, 3,
    // 2) makes a ball of 1.5.
    registerType<SphereCollider>("SphereCollider")
        .base<Collider>("Collider")
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
    // The direction is a bare number, and only 0, 1 and 2 are valid; CapsuleCollider::shape
    // refuses others with an error when the shape is built.
    registerType<CapsuleCollider>("CapsuleCollider")
        .base<Collider>("Collider")
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
    registerType<MeshCollider>("MeshCollider").base<Collider>("Collider").field("meshPath", &MeshCollider::meshPath);
    registerType<CharacterController>("CharacterController")
        .base<Collider>("Collider")
        .field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("center", &CharacterController::center)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("skinWidth", &CharacterController::skinWidth)
        .readOnly<bool>("isGrounded", [](const CharacterController& c) { return c.isGrounded(); })
        .readOnly<Vec3>("velocity", [](const CharacterController& c) { return c.velocity(); });
    registerType<CharacterWalker>("CharacterWalker")
        .field("walkSpeed", &CharacterWalker::walkSpeed)
        .field("turnSpeed", &CharacterWalker::turnSpeed)
        .field("view", &CharacterWalker::view)
        .field("figures", &CharacterWalker::figures)
        .field("walkParameter", &CharacterWalker::walkParameter)
        .field("speedScale", &CharacterWalker::speedScale)
        .readOnly<float>("speed", [](const CharacterWalker& w) { return w.speed(); })
        .readOnly<bool>("canWalk", [](const CharacterWalker& w) { return w.canWalk(); });

    // The numbers are written out by hand, so they have to be kept equal to the ForceMode
    // enumerators when those change.
    registerEnum<ForceMode>("ForceMode", {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
    // AddForce needs the cast to pick the overload that takes a vector and a mode, since the bare
    // name would be ambiguous with overloads.
    registerType<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        // Read-only here: a copy made through the registry must not take the original's place.
        .readOnly<Vec3>("position", [](const Rigidbody& r) { return r.position(); })
        .readOnly<Vec3>("velocity", [](const Rigidbody& r) { return r.velocity(); })
        .readOnly<bool>("isSleeping", [](const Rigidbody& r) { return r.IsSleeping(); })
        .method("Sleep", &Rigidbody::Sleep)
        .method("WakeUp", &Rigidbody::WakeUp)
        .method("AddForce", static_cast<void (Rigidbody::*)(Vec3, ForceMode)>(&Rigidbody::AddForce));
    // Writing these fields changes nothing by itself: the values reach the clock and the world
    // only through Apply, which runs on enable.
    registerType<PhysicsSettings>("PhysicsSettings")
        .field("fixedDeltaTime", &PhysicsSettings::fixedDeltaTime)
        .field("gravity", &PhysicsSettings::gravity);

    // A hit is a plain record, so that components may publish their last one as a field.
    registerRecord<RaycastHit>("RaycastHit")
        .field("point", &RaycastHit::point)
        .field("normal", &RaycastHit::normal)
        .field("distance", &RaycastHit::distance)
        .field("collider", &RaycastHit::collider);
}

}  // namespace qv
