// Marks an information point in the scene; no fields and no behaviour of its own.
#pragma once

#include "engine/scene/component.h"

namespace qv::app {

class EnterPoint : public Component {};

}  // namespace qv::app
