// A component the gameplay scene may carry beside a video and that nothing calls: it has no
// fields and does nothing, so it costs nothing per frame.
#pragma once

#include "engine/scene/component.h"

namespace qv::app {

class PlayVedio : public Component {};

}  // namespace qv::app
