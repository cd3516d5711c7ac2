// The start scene's conductor: brings the persistent managers to life in a fixed order and then
// opens the main scene. The managers' objects are saved inactive and listed in
// `instanceManager`; activating them in list order creates each manager in that order, so that
// a manager that reads another on creation (GenderManager reads SaveManager) comes after it.
// Leans on GameSceneManager.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class Priority : public Component {
public:
    std::vector<Ref<GameObject>> instanceManager;

    // Opens "MainScne" behind the loading screen.
    void LoadNextScne();

protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace qv::app
