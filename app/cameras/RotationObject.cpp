// RotationObject: the decoration's spin.
#include "app/cameras/RotationObject.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace qv::app {

void RotationObject::onUpdate() {
    transform().Rotate(r * static_cast<float>(Time::time));
}

}  // namespace qv::app
