// TPSCamera: follows the first active target from its first frame on.
#include "app/cameras/TPSCamera.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/transform.h"

namespace qv::app {

// Chooses a target once, in onStart, and then places the camera from CurrentTarget every frame. A
// target that is switched on later is therefore not picked up by the hooks here. Move and
// RotationCamera stand apart from that path and act only when something calls them.
GameObject* TPSCamera::GetActiveTarget() const {
    for (const Ref<GameObject>& t : Target)
        if (t && t->activeInHierarchy()) return t.get();
    // When no target is active the first entry is used all the same, and it may itself be null; an
    // empty list gives null.
    return Target.empty() ? nullptr : Target[0].get();
}

void TPSCamera::onStart() {
    CurrentTarget = Ref<GameObject>(GetActiveTarget());
    if (!CurrentTarget) log::error("TPSCamera on " + gameObject()->path() + ": no Target to follow");
}

void TPSCamera::onUpdate() {
    if (CurrentTarget) FollowPlayer(CurrentTarget.get());
}

void TPSCamera::FollowPlayer(GameObject* target) {
    if (!target) return;
    // The position is worked out afresh from the target on each call, not added to the last one.
    const Vec3 p = target->transform().position();
    // The z offset is OfssetX as well; OfssetY and OfssetZ are read nowhere.
    transform().setPosition(transform().forward() * (p.x + OfssetX) * moveSpeed +
                            transform().right() * (p.z + OfssetX) * moveSpeed);
}

void TPSCamera::Move() {
    transform().Translate(transform().forward() * Input::GetAxis("Vertical") * moveSpeed +
                          transform().right() * Input::GetAxis("Horizontal") * moveSpeed);
}

void TPSCamera::RotationCamera() {
    // Emptiness is tested first, because reading LookAt[0] of an empty vector is undefined.
    if (LookAt.empty() || !LookAt[0]) {
        log::error("TPSCamera on " + gameObject()->path() + ": no LookAt pivot to turn round");
        return;
    }
    transform().RotateAround(LookAt[0]->transform().position(), kUp,
                             Input::GetAxis("Mouse X") * RotationSpeed * Time::deltaTime);
}

}  // namespace qv::app
