// A marker component of the recordings list's elements; it has no behaviour.
#pragma once

#include "engine/scene/component.h"

namespace qv::app {

class UserVoiceElement : public Component {};

}  // namespace qv::app
