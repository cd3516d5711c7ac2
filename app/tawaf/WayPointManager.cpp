// WayPointManager: the current target of the ring.
#include "app/tawaf/WayPointManager.h"

#include <string>

#include "engine/core/log.h"

namespace qv::app {

// Keeps the ring's target as an index into wayPoints, which volumes move on through IncremnetIndex
// and readers resolve here, so callers must handle a null result.
GameObject* WayPointManager::CurrentPointTransform() const {
    if (currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= wayPoints.size() || !wayPoints[currentIndex]) {
        log::error("WayPointManager on " + gameObject()->path() + ": there is no waypoint " +
                   std::to_string(currentIndex) + " of " + std::to_string(wayPoints.size()));
        return nullptr;
    }
    return wayPoints[currentIndex].get();
}

void WayPointManager::IncremnetIndex(int index) {
    if (wayPoints.empty()) {
        log::error("WayPointManager on " + gameObject()->path() + ": the ring has no waypoints");
        return;
    }
    const int n = static_cast<int>(wayPoints.size());
    // The double modulo keeps the result in 0 to n-1 even for negative input: with n = 4, index 3
    // gives 0 and index -6 gives 3.
    currentIndex = ((index + 1) % n + n) % n;
}

}  // namespace qv::app
