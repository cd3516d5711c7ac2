// The gameplay scene's delay service: calls a callback once after a number of seconds of game
// time. Every delay is its own routine on the Timer component, so delays never disturb one
// another and end unheard only when the Timer's object is deactivated or destroyed (leaving the
// scene). There is deliberately no cancel. Leans on the component's routines.
#pragma once

#include <functional>

#include "app/common/ManagerSingleton.h"
#include "engine/core/coroutine.h"

namespace qv::app {

class Timer : public SceneLocalManager<Timer> {
public:
    using VoidCallback = std::function<void()>;

    void ShowAfter(float value, VoidCallback eventfunction);
    // Two delays of the same length, one per callback.
    void ShowAfter(float value, VoidCallback eventfunction, VoidCallback eventfunction1);
    // The routine behind ShowAfter; callers may start it on this component themselves.
    Routine ShowAfterTime(float value, VoidCallback eventfunction);
};

}  // namespace qv::app
