// CounterTwaf: writes the lap count on the display.
#include "app/tawaf/CounterTwaf.h"

#include <string>

#include "engine/core/log.h"

namespace qv::app {

void CounterTwaf::SetCounter(int count) {
    if (!counterText) {
        log::error("CounterTwaf on " + gameObject()->path() + ": no counterText to show the laps on");
        return;
    }
    counterText->setText(std::to_string(count));
}

}  // namespace qv::app
