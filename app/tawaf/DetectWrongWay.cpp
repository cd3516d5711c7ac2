// DetectWrongWay: the facing check against the target waypoint.
#include "app/tawaf/DetectWrongWay.h"

#include <cmath>

#include "app/shell/PlayTypeManager.h"
#include "app/tawaf/AlertWrongWayPanel.h"
#include "app/tawaf/WayPointManager.h"

namespace qv::app {

void DetectWrongWay::onLateUpdate() {
    if (!PlayTypeManager::instance || PlayTypeManager::instance->currentPlayType != PlayType::Umraa) return;
    if (!WayPointManager::instance || !frontPoint) return;
    GameObject* point = WayPointManager::instance->CurrentPointTransform();
    if (!point) return;
    const Quat q1 = point->transform().rotation();
    const Quat q2 = frontPoint->transform().rotation();
    const float d = std::abs(q1.w * q2.w + q1.x * q2.x + q1.y * q2.y + q1.z * q2.z);
    isWrongWay = !(d < 0.3f);  // a rotation that is not a number counts as the wrong way too
    showWrongWayAlert(isWrongWay);
}

}  // namespace qv::app
