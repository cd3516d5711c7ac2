// Joystick: the knob's place from the pointer's.
#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>

namespace qv::ui {

void Joystick::pull(Vec2 offset) {
    held_ = true;
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || travel <= 0) {
        value_ = {0, 0};
        return;
    }
    Vec2 v = offset / travel;
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > 1) v /= length;
    // The dead zone is taken off the length, so that the pull still grows smoothly from 0 to 1.
    const float dead = std::clamp(deadZone, 0.0f, 0.9f);
    const float kept = std::min(length, 1.0f);
    value_ = kept <= dead ? Vec2(0, 0) : v * ((kept - dead) / (1 - dead) / kept);
}

void Joystick::release() {
    held_ = false;
    value_ = {0, 0};
}

DrawKind Joystick::drawKind() {
    static const DrawKind kind = drawKindNamed("Joystick");
    return kind;
}

void Joystick::onEnable() {
    drawn_.showInUi(*this, drawKind());
}

void Joystick::onDisable() {
    release();
    drawn_.hide();
}

}  // namespace qv::ui
