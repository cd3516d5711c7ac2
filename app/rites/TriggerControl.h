// The registry of the trigger volumes near the Kaaba that offer a rite's scripted animation:
// entry 0 the Rukn Yamani volume, entry 1 the Black Stone volume. The rite entries and the
// volumes themselves switch them on and off. A scene-local manager of "Makka".
#pragma once

#include <vector>

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class TriggerControl : public SceneLocalManager<TriggerControl> {
public:
    // Editor data.
    std::vector<Ref<GameObject>> triggers;

    // Every volume off.
    void RemoveAll();
};

}  // namespace qv::app
