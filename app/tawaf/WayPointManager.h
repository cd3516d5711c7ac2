// The ring of waypoints that leads the pilgrim round the route: which one is the target now. The
// waypoints' volumes move the target on; the guide arrow and the facing check read it.
// A scene-local manager.
#pragma once

#include <vector>

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class WayPointManager : public SceneLocalManager<WayPointManager> {
public:
    Ref<GameObject> player;
    std::vector<Ref<GameObject>> wayPoints;  // in walking order
    int currentIndex = 0;

    // The target waypoint; null (after an error line) when the ring is empty or the index is off it.
    GameObject* CurrentPointTransform() const;
    // Makes the waypoint after `index` the target, the first after the last.
    void IncremnetIndex(int index);
};

}  // namespace qv::app
