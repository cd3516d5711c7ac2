// CounterTwaf: the lap count written as the language writes numbers, and its card.
#include "app/tawaf/CounterTwaf.h"

#include <string>

#include "app/localisation/Languages.h"
#include "app/localisation/LocalisedDigits.h"
#include "engine/core/log.h"

namespace qv::app {

void CounterTwaf::onStart() {
    // No lap walked yet reads "0 / 7", not an empty card.
    if (counterText && counterText->text().empty()) SetCounter(0);
    SetTawafUnderWay(tawafUnderWay);
}

void CounterTwaf::SetCounter(int count) {
    if (!counterText) {
        log::error("CounterTwaf on " + gameObject()->path() + ": no counterText to show the laps on");
        return;
    }
    const Languages language = currentUiLanguage("CounterTwaf");
    std::string text = localisedDigits(std::to_string(count) + " / " + std::to_string(kLaps), language);
    // Read from the right in Arabic and Urdu, the lap walked first: a line of digits alone would
    // read from the left, so a right-to-left mark (which draws nothing) starts it.
    if (language == Languages::Arabic || language == Languages::Urdu) text = "\xE2\x80\x8F" + text;  // U+200F
    counterText->setText(text);
}

void CounterTwaf::SetTawafUnderWay(bool underWay) {
    tawafUnderWay = underWay;
    if (display) display->SetActive(underWay);
}

}  // namespace qv::app
