// A marker component of the recorder's scene data; it has no behaviour.
#pragma once

#include "engine/scene/component.h"

namespace qv::app {

class RecoredSound : public Component {};

}  // namespace qv::app
