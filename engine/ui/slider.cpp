// Slider: range, rounding and the change event.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/main_thread.h"
#include "engine/ui/ui_log.h"

namespace qv::ui {

float Slider::fit(float value) const {
    // Sorted because std::clamp requires its low bound not to exceed the high one.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    // Rounding comes before clamping, so a bound has the last word: 2.6 in 0..2.5 rounds to 3,
    // then becomes 2.5.
    return std::clamp(whole_ ? std::round(value) : value, lo, hi);
}

void Slider::set(float value, bool notify) {
    QV_ASSERT_MAIN_THREAD("setting a slider's value");
    if (!checkFinite(*this, "Slider", "the value", value)) return;
    // Kept raw and silent until onCreate(): a 5 loaded before its maximum of 10 would otherwise be
    // cut to the default 1.
    if (!ready_) {
        value_ = value;
        return;
    }
    const float fitted = fit(value);
    if (fitted == value_) return;
    // Stored before the event, so a listener that sets the same value again stops at the
    // comparison above.
    value_ = fitted;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::setMinValue(float min) {
    if (!checkFinite(*this, "Slider", "the minimum value", min) || min == min_) return;
    // Changed first, so that set() refits the old value to the new range: raising the minimum from
    // 0 to 3 moves 1 to 3.
    min_ = min;
    set(value_, true);
}

void Slider::setMaxValue(float max) {
    if (!checkFinite(*this, "Slider", "the maximum value", max) || max == max_) return;
    max_ = max;
    set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    if (whole == whole_) return;
    whole_ = whole;
    set(value_, true);
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.0f;
    // Holds for reversed bounds too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return (value() - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float fraction) {
    if (!checkFinite(*this, "Slider", "the normalized value", fraction)) return;
    setValue(min_ + (max_ - min_) * fraction);
}

void Slider::onCreate() {
    ready_ = true;
    // Assigned directly rather than through set(), so fitting the loaded value raises no event.
    value_ = fit(value_);
}

DrawKind Slider::drawKind() {
    static const DrawKind kind = drawKindNamed("Slider");
    return kind;
}

void Slider::onEnable() {
    drawn_.showInUi(*this, drawKind());
}

void Slider::onDisable() {
    drawn_.hide();
}

}  // namespace qv::ui
