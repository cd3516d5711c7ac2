// FollowCamera: a point behind the target (its facing, or the camera's own side of it), turned by
// drags and reached by exponential easing.
#include "engine/scene/follow_camera.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace qv {

Vec3 FollowCamera::placeBehind(const GameObject& t) const {
    Vec3 back = -t.transform().forward();
    // On a leash the camera stays on the side of the target it is on (once it follows it).
    if (!followFacing && t.handle() == followed_) back = transform().position() - t.transform().position();
    back.y = 0.0f;
    // A target looking straight up or down has no horizontal facing: keep to the world's.
    if (glm::length(back) < 1e-4f) back = -kForward;
    back = glm::angleAxis(glm::radians(orbit_), kUp) * glm::normalize(back);
    return t.transform().position() + back * distance + kUp * height;
}

void FollowCamera::lookAtTarget(const GameObject& t) {
    transform().LookAt(t.transform().position() + kUp * lookHeight);
}

void FollowCamera::SnapToTarget() {
    GameObject* t = target.get();
    if (!t) return;
    followed_ = {};
    orbit_ = 0.0f;
    transform().setPosition(placeBehind(*t));
    lookAtTarget(*t);
    followed_ = t->handle();
}

void FollowCamera::onLateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    if (t->handle() != followed_) {
        SnapToTarget();
        return;
    }
    // Behind the facing, a drag's turn is kept as an offset from the facing; on a leash the camera
    // is simply carried round the target, and stays where that puts it.
    const float turn = Input::GetAxis("Mouse X") * orbitSpeed;
    if (followFacing) {
        orbit_ = std::remainder(orbit_ + turn, 360.0f);
    } else if (turn != 0.0f) {
        const Vec3 at = t->transform().position();
        transform().setPosition(at + glm::angleAxis(glm::radians(turn), kUp) * (transform().position() - at));
    }
    if (smoothing <= 0.0f) {
        transform().setPosition(placeBehind(*t));
        lookAtTarget(*t);
        return;
    }
    // Frame-rate independent: the same share of the gap is closed per second at any frame time.
    const float share = 1.0f - std::exp(-smoothing * Time::deltaTime);
    const Vec3 from = transform().position();
    transform().setPosition(from + (placeBehind(*t) - from) * share);
    lookAtTarget(*t);
}

}  // namespace qv
