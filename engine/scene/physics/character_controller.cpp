// CharacterController: the scene's side of the walker's move; the move itself is the physics
// service's (character_mover.h).
#include "engine/scene/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics/physics_scene.h"
#include "engine/scene/world.h"

namespace qv {

bool CharacterController::shape(Vec3 scale, physics::ShapeDef& out, std::string& error) const {
    const float across = std::max(std::abs(scale.x), std::abs(scale.z));
    out = physics::ShapeDef::capsule(radius * across, height * std::abs(scale.y));
    if (std::isfinite(out.radius) && out.radius > 0 && std::isfinite(out.height) && out.height >= 0) return true;
    error = "its radius and height do not make a capsule";
    return false;
}

int CharacterController::Move(Vec3 motion) {
    // A controller that is not live has no capsule in the world, and does not move.
    if (!id() || !isActiveAndEnabled()) return flags_ = physics::kCollidedNone;
    PhysicsScene& scene = World::current().physics();
    const Vec3 scale = transform().lossyScale();
    physics::ShapeDef capsule;
    std::string error;
    if (!shape(scale, capsule, error)) return flags_ = physics::kCollidedNone;
    physics::CharacterShape s{capsule.radius, capsule.height, center * scale};
    physics::MoveSettings settings;
    settings.skinWidth = skinWidth;
    settings.stepOffset = stepOffset;
    settings.slopeLimitDegrees = slopeLimit;
    const Vec3 from = transform().position();
    const physics::MoveResult r = physics::moveCharacter(scene.world(), id(), s, from, motion, settings, grounded_);
    transform().setPosition(r.position);
    scene.noteMoved(*this);
    grounded_ = r.grounded;
    flags_ = r.flags;
    velocity_ = Time::deltaTime > 0 ? (r.position - from) / Time::deltaTime : Vec3(0);
    return flags_;
}

bool CharacterController::SimpleMove(Vec3 speed) {
    const float dt = Time::deltaTime;
    const float g = glm::length(World::current().physics().world().gravity());
    // On the ground a small downward speed keeps it there over bumps; in the air it falls.
    fallSpeed_ = grounded_ ? -g * dt : fallSpeed_ - g * dt;
    Move(Vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (grounded_) fallSpeed_ = 0;
    return grounded_;
}

}  // namespace qv
