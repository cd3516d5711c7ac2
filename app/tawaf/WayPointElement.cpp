// WayPointElement: moves the ring's target on when the pilgrim arrives.
#include "app/tawaf/WayPointElement.h"

#include "app/tawaf/WayPointManager.h"
#include "engine/scene/physics/collider.h"

namespace qv::app {

void WayPointElement::onTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || !WayPointManager::instance) return;
    WayPointManager::instance->IncremnetIndex(index);
}

}  // namespace qv::app
