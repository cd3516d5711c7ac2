// The one way the app changes scene at run time: show the loading screen and have the
// persistent loading panel load the scene behind it. A persistent manager created in the start
// scene. Leans on LoadingPanel.
#pragma once

#include <string>

#include "app/common/ManagerSingleton.h"

namespace qv::app {

class GameSceneManager : public PersistentManager<GameSceneManager> {
public:
    // True when the load was started; false when it was refused (a load is already under way,
    // or there is no loading panel), in which case nothing changes.
    bool OpenScene(const std::string& name);
};

}  // namespace qv::app
