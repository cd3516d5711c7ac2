// Collider: what a scene object is to physics — a solid shape that stops walkers, bodies and
// rays, or (with `isTrigger`) a volume that reports what moves in and out of it. The shape
// follows its object's position, rotation, scale and layer; a collider on an object with a
// Rigidbody moves with the body. The derived classes give the shape (box, sphere, capsule, mesh,
// and the walker's capsule of the CharacterController).
//
// Trigger callbacks go to every component of both objects (onTriggerEnter / onTriggerStay /
// onTriggerExit on Component), each given the other object's collider, from which a receiver
// reads the tag (`other.CompareTag("Player")`), the object and its components
// (`other.GetComponent<Way>()`).
#pragma once

#include <string>

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace qv {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;

    bool CompareTag(const std::string& tag) const;
    // The live Rigidbody on the same object, which moves this collider, or null.
    Rigidbody* attachedRigidbody() const;
    // The collider in the physics service; empty while the component is not live or its shape
    // could not be made.
    physics::ColliderId id() const { return id_; }

    // The shape for an object of world scale `scale`; false with `error` when it cannot be made.
    virtual bool shape(Vec3 scale, physics::ShapeDef& out, std::string& error) const = 0;
    // The shape's centre in the object's own frame (before scale), and its turn in that frame.
    virtual Vec3 localCenter() const { return Vec3(0); }
    virtual Quat localRotation() const { return Quat(1, 0, 0, 0); }
    // A standing shape keeps upright whatever its object's rotation (the walker's capsule).
    virtual bool upright() const { return false; }
    // Moved by its owner every frame (so trigger volumes notice it), rather than fixed.
    virtual bool moving() const { return false; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsScene;

    physics::ColliderId id_;
    // What the service was last told, so that each step sends only changes.
    Vec3 sentPosition_{0, 0, 0};
    Quat sentRotation_{1, 0, 0, 0};
    int sentLayer_ = 0;
    physics::ShapeDef sentShape_;
    bool shapeFailed_ = false;  // logged once; not retried until the shape changes
    std::int32_t index_ = -1;   // in the physics scene's list
};

}  // namespace qv
