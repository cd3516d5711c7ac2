// Timer: one routine per delay, started on the Timer component itself.
#include "app/common/Timer.h"

#include <utility>

namespace qv::app {

void Timer::ShowAfter(float value, VoidCallback eventfunction) {
    StartCoroutine(ShowAfterTime(value, std::move(eventfunction)));
}

void Timer::ShowAfter(float value, VoidCallback eventfunction, VoidCallback eventfunction1) {
    ShowAfter(value, std::move(eventfunction));
    ShowAfter(value, std::move(eventfunction1));
}

Routine Timer::ShowAfterTime(float value, VoidCallback eventfunction) {
    co_await WaitForSeconds{value};
    // An empty callback has nothing to call; the delay simply ends.
    if (eventfunction) eventfunction();
}

}  // namespace qv::app
