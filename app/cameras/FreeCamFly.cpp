// FreeCamFly: the free camera's flight and its box.
#include "app/cameras/FreeCamFly.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace qv::app {

// Moves the camera and its physics body by setting positions directly; no force is used, and the
// body is put to sleep at creation. Travel runs in physics steps and turning in frame updates; the
// late update climbs and then clamps, so the box has the last word over both. Without a body,
// travel and climb do nothing, while turning and clamping still work.
void FreeCamFly::onCreate() {
    rb = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (!rb) {
        log::error("FreeCamFly on " + gameObject()->path() + ": the free camera carries no Rigidbody");
        return;
    }
    rb->Sleep();
}

// The body and its object move together, so that the box holds whichever one is read next.
void FreeCamFly::moveTo(Vec3 position) {
    transform().setPosition(position);
    if (rb) rb->setPosition(position);
}

void FreeCamFly::Move() {
    if (!rb) return;
    const Transform& t = transform();
    moveTo(t.position() + t.forward() * Input::GetAxis("Vertical") * moveSpeed +
           t.right() * Input::GetAxis("Horizontal") * moveSpeed);
}

void FreeCamFly::Rotate() {
    const float degrees = Input::GetAxis("Mouse X") * rotationSpeed * Time::deltaTime;
    transform().setRotation(transform().rotation() * glm::angleAxis(glm::radians(degrees), kUp));
}

void FreeCamFly::Fly() {
    if (rb) moveTo(transform().position() + Vec3(0, Input::GetAxis("Mouse Y") * moveSpeed, 0));
}

void FreeCamFly::onLateUpdate() {
    Fly();
    const Vec3 p = transform().position();
    // std::clamp needs low bounds no greater than high ones, so clampX and clampz must not be
    // negative. With clampX 50, an x of 53 returns to 50.
    moveTo(Vec3(std::clamp(p.x, -clampX, clampX), std::clamp(p.y, minClampY, MaxClampY),
                std::clamp(p.z, -clampz, clampz)));
}

}  // namespace qv::app
