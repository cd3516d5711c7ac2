// The current rite map, found by pilgrim and language, and its refresh by operation name.
#include "app/quiz/RiteMap.h"

#include "app/common/ManagerLookup.h"
#include "app/state/GenderManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"

namespace qv::app {

GameObject* currentRiteMap(const std::string& caller) {
    if (!GenderManager::instance || !SettingDataManeger::instance) {
        log::error(caller + ": the rite map needs a GenderManager and a SettingDataManeger");
        return nullptr;
    }
    return mapPanel(caller, GenderManager::instance->currentIndex, SettingDataManeger::instance->Language());
}

void refreshRiteMap(const std::string& caller, const std::string& operation) {
    if (GameObject* map = currentRiteMap(caller)) callComponent(caller, map, "Map", operation);
}

}  // namespace qv::app
