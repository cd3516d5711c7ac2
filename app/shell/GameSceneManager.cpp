// GameSceneManager: the loading screen up, then the loading routine on the loading panel.
#include "app/shell/GameSceneManager.h"

#include "app/shell/LoadingPanel.h"
#include "engine/core/log.h"

namespace qv::app {

bool GameSceneManager::OpenScene(const std::string& name) {
    LoadingPanel* panel = LoadingPanel::instance.get();
    if (!panel) {
        log::error("GameSceneManager: no LoadingPanel has been created; the scene '" + name + "' is not opened");
        return false;
    }
    // During a load the screen is already up, and the request is refused (and logged) below.
    if (!panel->IsLoading()) panel->SetLoadingScreenActive(true);
    return panel->StartLoading(name, panel->loadingSlider);
}

}  // namespace qv::app
