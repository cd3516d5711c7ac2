// Priority: activation in list order on creation, the main scene on the first frame.
#include "app/shell/Priority.h"

#include <string>

#include "app/common/GameConstant.h"
#include "app/shell/GameSceneManager.h"
#include "engine/core/log.h"

namespace qv::app {

// Activates the listed objects during creation and leaves the scene request to onStart, because
// LoadNextScne needs GameSceneManager's instance to exist by then and otherwise only logs an
// error.
void Priority::onCreate() {
    for (std::size_t i = 0; i < instanceManager.size(); ++i) {
        if (!instanceManager[i]) {
            log::error("Priority on " + gameObject()->path() + ": instanceManager[" + std::to_string(i) +
                       "] is empty; the managers after it still come up");
            // Skips the one slot instead of leaving the loop: with slot 1 of 3 empty, objects 0
            // and 2 are still activated.
            continue;
        }
        instanceManager[i]->SetActive(true);
    }
}

void Priority::onStart() {
    LoadNextScne();
}

void Priority::LoadNextScne() {
    if (!GameSceneManager::instance) {
        log::error("Priority: no GameSceneManager has been created; the main scene cannot be opened");
        return;
    }
    GameSceneManager::instance->OpenScene(GameConstant::MainSceneName);
}

}  // namespace qv::app
