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

#include "engine/core/reflect/value.h"

namespace qv {
class GameObject;
}

namespace qv::app::rites {

// Whether the scene has a live `manager`; nothing is said either way.
bool managerPresent(const std::string& manager);
// The value of `manager`'s registered field (or read-only property) `field`; null after an
// error line when there is no such manager or field.
Value managerValue(const std::string& caller, const std::string& manager, const std::string& field);
// `manager`.`operation`(`args`); false after the error line when it could not be called.
bool callManager(const std::string& caller, const std::string& manager, const std::string& operation,
                 const std::vector<Value>& args = {});
// The scene object that `manager`'s reference field `slot` holds; null after the error line.
GameObject* managerSlot(const std::string& caller, const std::string& manager, const std::string& slot);
// Entry `index` of `manager`'s array of scene objects `slot`; null after the error line.
GameObject* managerSlotAt(const std::string& caller, const std::string& manager, const std::string& slot, int index);
// Sets `field` of the component registered as `type` on `object`; false after an error line when
// the object has no such component or field, or the value does not fit it.
bool setComponentField(const std::string& caller, GameObject* object, const std::string& type, const std::string& field,
                       const Value& value);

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
