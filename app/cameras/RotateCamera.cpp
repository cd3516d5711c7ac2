// RotateCamera: the drag orbit.
#include "app/cameras/RotateCamera.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/transform.h"

namespace qv::app {

// Makes two orbits a frame round a pivot position read once, so both share one centre; the second
// starts where the first ended.
void RotateCamera::onUpdate() {
    if (!t) return;
    const Vec3 pivot = t->transform().position();
    transform().RotateAround(pivot, kUp, Input::GetAxis("Mouse X") * RotationSpeed * Time::deltaTime);
    transform().RotateAround(pivot, kRight, Input::GetAxis("Mouse Y") * RotationSpeed * Time::deltaTime);
}

}  // namespace qv::app
