// FollowCamera: a point behind the target's facing, reached by exponential easing.
#include "engine/scene/follow_camera.h"

#include <cmath>

#include "engine/core/time.h"

namespace qv {

Vec3 FollowCamera::placeBehind(const GameObject& t) const {
    Vec3 facing = t.transform().forward();
    facing.y = 0.0f;
    // A target looking straight up or down has no horizontal facing: keep to the world's.
    if (glm::length(facing) < 1e-4f) facing = kForward;
    facing = glm::normalize(facing);
    return t.transform().position() - facing * distance + kUp * height;
}

void FollowCamera::lookAtTarget(const GameObject& t) {
    transform().LookAt(t.transform().position());
}

void FollowCamera::SnapToTarget() {
    GameObject* t = target.get();
    if (!t) return;
    transform().setPosition(placeBehind(*t));
    lookAtTarget(*t);
    followed_ = t->handle();
}

void FollowCamera::onLateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    if (t->handle() != followed_ || smoothing <= 0.0f) {
        SnapToTarget();
        return;
    }
    // Frame-rate independent: the same share of the gap is closed per second at any frame time.
    const float share = 1.0f - std::exp(-smoothing * Time::deltaTime);
    const Vec3 from = transform().position();
    transform().setPosition(from + (placeBehind(*t) - from) * share);
    lookAtTarget(*t);
}

}  // namespace qv
