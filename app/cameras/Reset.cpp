// Reset: the put-back key.
#include "app/cameras/Reset.h"

#include "engine/input/input.h"
#include "engine/scene/transform.h"

namespace qv::app {

// Records the pose at start, replacing whatever startPos and startRot held, and writes back
// position and rotation only.
void Reset::onStart() {
    startPos = transform().position();
    startRot = transform().rotation();
}

void Reset::onUpdate() {
    if (!Input::GetKeyUp(Key::R)) return;
    transform().setPosition(startPos);
    transform().setRotation(startRot);
}

}  // namespace qv::app
