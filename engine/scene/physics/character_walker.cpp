// CharacterWalker: axes to a walk along the ground, and a turn towards it.
#include "engine/scene/physics/character_walker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/anim/animator.h"
#include "engine/scene/camera.h"
#include "engine/scene/physics/character_controller.h"

namespace qv {
namespace {

// `v` along the ground, of unit length; false when it has no horizontal part.
bool level(Vec3 v, Vec3& out) {
    v.y = 0;
    const float len = glm::length(v);
    if (len < 1e-5f) return false;
    out = v / len;
    return true;
}

float yawOf(Vec3 forward) {
    return std::atan2(forward.x, forward.z);
}

}  // namespace

bool CharacterWalker::viewAxes(Vec3& forward, Vec3& right) const {
    const GameObject* eye = nullptr;
    if (!view.unset()) {
        eye = view.get();
        if (!eye || !eye->activeInHierarchy()) return false;
    } else if (const Camera* drawn = Camera::drawn()) {
        eye = drawn->gameObject();
    }
    if (!eye) {
        forward = kForward;
        right = kRight;
        return true;
    }
    // A view looking straight down still has a heading: the way its top points.
    const Transform& t = eye->transform();
    if (!level(t.forward(), forward) && !level(t.up(), forward)) forward = kForward;
    right = Vec3(forward.z, 0, -forward.x);
    return true;
}

bool CharacterWalker::canWalk() const {
    Vec3 f, r;
    return viewAxes(f, r);
}

Vec2 CharacterWalker::axesToward(Vec3 direction) const {
    Vec3 d, f, r;
    if (!level(direction, d) || !viewAxes(f, r)) return Vec2(0);
    return Vec2(std::clamp(glm::dot(d, r), -1.0f, 1.0f), std::clamp(glm::dot(d, f), -1.0f, 1.0f));
}

void CharacterWalker::tellFigures(bool walking) {
    for (const Ref<GameObject>& figure : figures) {
        if (!figure || !figure->activeInHierarchy()) continue;
        if (Animator* animator = figure->GetComponent<Animator>()) animator->SetBool(walkParameter, walking);
    }
}

void CharacterWalker::onUpdate() {
    CharacterController* controller = GetComponent<CharacterController>();
    if (!controller) return;
    Vec3 forward, right, walk(0);
    if (viewAxes(forward, right)) {
        walk = right * Input::GetAxis("Horizontal") + forward * Input::GetAxis("Vertical");
        // Diagonals walk no faster than straight ahead.
        if (glm::length(walk) > 1) walk = glm::normalize(walk);
    }
    const float pace = walkSpeed * std::clamp(speedScale, 0.0f, 1.0f);
    controller->SimpleMove(walk * pace);
    speed_ = glm::length(walk) * pace;
    // A touch of the stick that barely moves the figure is not a walk.
    tellFigures(speed_ > 0.05f * pace);

    Vec3 heading;
    if (!level(walk, heading) || Time::deltaTime <= 0) return;
    Vec3 facing;
    const float from = level(transform().forward(), facing) ? yawOf(facing) : 0.0f;
    float turn = yawOf(heading) - from;
    turn = std::remainder(turn, 2.0f * glm::pi<float>());
    const float most = glm::radians(turnSpeed) * Time::deltaTime;
    turn = std::clamp(turn, -most, most);
    transform().setRotation(glm::angleAxis(from + turn, kUp));
}

}  // namespace qv
