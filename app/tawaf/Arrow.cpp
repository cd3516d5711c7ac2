// Arrow: after the camera has moved, goes to it and turns towards the target waypoint.
#include "app/tawaf/Arrow.h"

#include "app/shell/CameraManagers.h"
#include "app/tawaf/WayPointManager.h"
#include "engine/core/log.h"

namespace qv::app {

void Arrow::onLateUpdate() {
    if (!CameraManagers::instance || !CameraManagers::instance->TpsCamera || !WayPointManager::instance) {
        static bool told = false;
        if (!told)
            log::error("Arrow on " + gameObject()->path() +
                       ": it needs CameraManagers' TpsCamera and a WayPointManager");
        told = true;
        return;
    }
    transform().setPosition(CameraManagers::instance->TpsCamera->transform().position() + offset);
    if (GameObject* target = WayPointManager::instance->CurrentPointTransform())
        transform().LookAt(target->transform().position(), kUp);
}

}  // namespace qv::app
