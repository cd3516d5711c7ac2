// A placeholder audio manager that a scene may carry: it has no fields and does nothing.
#pragma once

#include "engine/scene/component.h"

namespace qv::app {

class AudioMnager : public Component {};

}  // namespace qv::app
