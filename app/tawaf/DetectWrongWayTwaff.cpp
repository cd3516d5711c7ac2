// DetectWrongWayTwaff: the heading check by zone.
#include "app/tawaf/DetectWrongWayTwaff.h"

#include <string>

#include "app/shell/PlayTypeManager.h"
#include "app/tawaf/AlertWrongWayPanel.h"
#include "engine/core/log.h"
#include "engine/scene/physics/collider.h"

namespace qv::app {
namespace {

struct Zone {
    const char* tag;
    float low, high;  // the wrong way is strictly between
};

// Boxes 1 and 3 face the same way, so they share a range.
constexpr Zone kZones[] = {
    {"Box1", -0.3f, 0.6f},
    {"Box2", -0.9f, -0.2f},
    {"Box3", -0.3f, 0.6f},
    {"Box4", -0.9f, 0.2f},
};

}  // namespace

void DetectWrongWayTwaff::CheckWay(Collider& other) {
    if (!PlayTypeManager::instance || PlayTypeManager::instance->currentPlayType == PlayType::FreePlay) return;
    const float y = transform().rotation().y;
    if (log::debugEnabled()) log::debug(std::to_string(y));
    for (const Zone& zone : kZones) {
        if (!other.CompareTag(zone.tag)) continue;
        log::debug(zone.tag);
        isWrongWay = zone.low < y && y < zone.high;
        showWrongWayAlert(isWrongWay);
        return;
    }
}

}  // namespace qv::app
