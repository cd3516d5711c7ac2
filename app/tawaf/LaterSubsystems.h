// Reaching the components of subsystems that this one does not link against (the instruction
// panel, the quiz panel): by their registered names, through the type registry. When a scene or
// a build has no such component the call says so in one error line and does nothing, so that the
// Tawaf still counts without them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect/value.h"
#include "engine/scene/game_object.h"

namespace qv::app {

// Calls `method` with `args` on the published manager named `typeName`; false after an error line.
bool callPublished(const std::string& typeName, const std::string& method, const std::vector<Value>& args);
// Writes `field` of the component named `typeName` on `object`; false after an error line.
bool setComponentField(GameObject* object, const std::string& typeName, const std::string& field, const Value& value);

}  // namespace qv::app
