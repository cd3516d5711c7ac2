// IdtibaByTawaf: follows the lap display's "Tawaf under way", which the rites set when the Tawaf's
// walk starts and clear when another rite starts or the seventh lap opens the quiz.
#include "app/tawaf/IdtibaByTawaf.h"

#include "app/tawaf/CounterTwaf.h"

namespace qv::app {

void IdtibaByTawaf::onStart() {
    show(CounterTwaf::instance && CounterTwaf::instance->tawafUnderWay);
}

void IdtibaByTawaf::onUpdate() {
    show(CounterTwaf::instance && CounterTwaf::instance->tawafUnderWay);
}

void IdtibaByTawaf::show(bool underWay) {
    if (shown_ == static_cast<int>(underWay)) return;
    shown_ = static_cast<int>(underWay);
    if (idtiba) idtiba->SetActive(underWay);
    if (covered) covered->SetActive(!underWay);
}

}  // namespace qv::app
