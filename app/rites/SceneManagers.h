// How the rites reach the gameplay scene's managers that they cannot include: the shell's camera
// and panel registries, which sit above the rites, and the managers of other subsystems that
// this build may not have yet (the instruction text). A manager is found under the class name
// with which it publishes its `instance`, and its members under their registered names, the
// same way a scenario names them. A manager that is not in the scene, or lacks the member, is
// one error line naming the caller and what it asked for, and then nothing happens.
// Leans on the published instances and the type registry.
#pragma once

#include <string>
#include <vector>

#include "app/common/ManagerLookup.h"
#include "engine/core/reflect/value.h"

namespace qv {
class GameObject;
}

namespace qv::app::rites {

// The calls by name that every layer below the shell shares.
using app::callManager;
using app::managerPresent;
using app::managerSlot;
using app::managerSlotAt;
using app::managerValue;
using app::setComponentField;

// The views of the gameplay scene as the videos switch them (CameraManagers, UIPanelsReference).
void SetActiveCameraVedio(const std::string& caller, bool vedioCamera);
void ActiveMainPanels(const std::string& caller, bool value);
// A slot of UIPanelsReference ("QuizPanel", "EndVedioPanel") or of CameraManagers ("VedioCamera").
GameObject* panelSlot(const std::string& caller, const std::string& slot);
GameObject* cameraSlot(const std::string& caller, const std::string& slot);
// The rite map of the chosen pilgrim in the current UI language:
// mapsUmrra[GenderManager.currentIndex].mapsLanguage[SettingDataManeger.Language].map.
GameObject* CurrentMapPanel(const std::string& caller);

// The instruction text of the rites (instructionPanel): cleared, or cleared and then text
// `index` shown.
void RemoveInstruction(const std::string& caller);
void ReplaceInstruction(const std::string& caller, int index);

}  // namespace qv::app::rites
