// PlayerWrongWay: the marker-order check.
#include "app/tawaf/PlayerWrongWay.h"

#include <algorithm>

#include "app/shell/PlayTypeManager.h"
#include "app/tawaf/AlertWrongWayPanel.h"
#include "app/tawaf/Way.h"
#include "engine/core/log.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/world.h"

namespace qv::app {
namespace {

constexpr float kFirstHide = 0.1f;
constexpr float kAlertSeconds = 3.0f;

// The highest marker is followed by marker 0 on the next lap, so the count of markers is one
// more than the highest index in the scene.
int highestMarker() {
    int highest = 0;
    if (!World::hasCurrent()) return highest;
    World::current().visitAll([&](GameObject& o) {
        if (const Way* way = o.GetComponent<Way>()) highest = std::max(highest, way->index);
        return true;
    });
    return highest;
}

}  // namespace

void PlayerWrongWay::onStart() {
    isShowed = false;
    wrongWayCorotine = StartCoroutine(DisableWrongPanel(kFirstHide));
}

Routine PlayerWrongWay::DisableWrongPanel(float t) {
    co_await WaitForSeconds{t};
    isWrongWay = false;
    showWrongWayAlert(false);
}

void PlayerWrongWay::onTriggerEnter(Collider& other) {
    if (!PlayTypeManager::instance || PlayTypeManager::instance->currentPlayType == PlayType::FreePlay) return;
    if (isShowed || !other.CompareTag("Way")) return;
    Way* way = other.GetComponent<Way>();
    if (!way) {
        log::error("PlayerWrongWay: the marker " + other.gameObject()->path() +
                   " is tagged \"Way\" but carries no Way");
        return;
    }
    otherIndex = way->index;
    // Marker 0 after the highest is the next lap begun, not a step back.
    const bool next =
        otherIndex == currentIndex + 1 || (otherIndex == 0 && currentIndex > 0 && currentIndex == highestMarker());
    if (!next) {
        isWrongWay = true;
        isShowed = true;
        showWrongWayAlert(true);
        currentIndex = otherIndex;
        StopCoroutine(wrongWayCorotine);
        StartCoroutine(DisableWrongPanel(kAlertSeconds));
    } else {
        isWrongWay = false;
        showWrongWayAlert(false);
        currentIndex = otherIndex;
    }
}

}  // namespace qv::app
