// Collider: in the world's physics while live.
#include "engine/scene/physics/collider.h"

#include "engine/scene/game_object.h"
#include "engine/scene/physics/physics_scene.h"
#include "engine/scene/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace qv {

bool Collider::CompareTag(const std::string& tag) const {
    return gameObject() && gameObject()->CompareTag(tag);
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr;
    // A disabled Rigidbody counts as none.
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider::onEnable() {
    // The hooks pair up: what is added here is removed in onDisable. Both reach for the current
    // world unchecked, so one must exist whenever a collider goes live or stops being live.
    World::current().physics().add(*this);
}

void Collider::onDisable() {
    World::current().physics().remove(*this);
}

}  // namespace qv
