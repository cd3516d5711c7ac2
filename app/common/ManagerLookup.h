// How a component reaches a manager of the gameplay scene that sits in a layer above its own
// (the shell's camera and panel registries, scene changes) or in a subsystem that this build may
// not hold yet (the instruction text, the rite map): by the class name under which the manager
// publishes its `instance`, and its members by their registered names, the way a scenario names
// them. A manager that is not in the scene, or lacks the member, is one error line naming the
// caller and what it asked for, and then nothing happens. Leans on the published instances and
// the type registry.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect/value.h"

namespace qv {
class GameObject;
}

namespace qv::app {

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
// The rite map panel of `character` in UI language `language`, from the panel registry's
// mapsUmrra; null after the error line.
GameObject* mapPanel(const std::string& caller, int character, int language);
// Sets `field` of the component registered as `type` on `object`; false after an error line when
// the object has no such component or field, or the value does not fit it.
bool setComponentField(const std::string& caller, GameObject* object, const std::string& type, const std::string& field,
                       const Value& value);
// `operation` of the component registered as `type` on `object`; false after the error line.
bool callComponent(const std::string& caller, GameObject* object, const std::string& type,
                   const std::string& operation);

}  // namespace qv::app
