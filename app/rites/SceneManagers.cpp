// The rites' calls into managers they cannot include, made by registered name, each failure told
// once at the call with the caller's name.
#include "app/rites/SceneManagers.h"

#include <string>

#include "app/state/GenderManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"

namespace qv::app::rites {

void SetActiveCameraVedio(const std::string& caller, bool vedioCamera) {
    callManager(caller, "CameraManagers", "SetActiveCameraVedio", {Value::boolean(vedioCamera)});
}

void ActiveMainPanels(const std::string& caller, bool value) {
    callManager(caller, "UIPanelsReference", "ActiveMainPanels", {Value::boolean(value)});
}

// Null when the slot cannot be resolved, so callers test the result before using it.
GameObject* panelSlot(const std::string& caller, const std::string& slot) {
    return managerSlot(caller, "UIPanelsReference", slot);
}

GameObject* cameraSlot(const std::string& caller, const std::string& slot) {
    return managerSlot(caller, "CameraManagers", slot);
}

// Returns null after one error line when something it needs is absent. The registry is checked
// first, then the two managers that supply the indices.
GameObject* CurrentMapPanel(const std::string& caller) {
    if (!managerPresent("UIPanelsReference")) {
        log::error(caller + ": the rite map needs the scene's UIPanelsReference, and there is none");
        return nullptr;
    }
    // Both are dereferenced below: one gives the pilgrim, the other the language. With
    // currentIndex 1 the map comes from the second pilgrim's set, in the entry for the current
    // language.
    if (!GenderManager::instance || !SettingDataManeger::instance) {
        log::error(caller + ": the rite map needs a GenderManager and a SettingDataManeger");
        return nullptr;
    }
    return mapPanel(caller, GenderManager::instance->currentIndex, SettingDataManeger::instance->Language());
}

void RemoveInstruction(const std::string& caller) {
    callManager(caller, "instructionPanel", "RemoveInstruction");
}

// The new text is shown only if the removal call succeeded, so a scene without an instructionPanel
// gives one error line, not two, and old text is cleared before the new appears.
void ReplaceInstruction(const std::string& caller, int index) {
    if (callManager(caller, "instructionPanel", "RemoveInstruction"))
        callManager(caller, "instructionPanel", "ShowInstrction", {Value::integer(index)});
}

}  // namespace qv::app::rites
