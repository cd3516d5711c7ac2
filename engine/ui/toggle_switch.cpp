// Toggle switch: the flag, its event and the handle's slide by game time.
#include "engine/ui/toggle_switch.h"

#include <cmath>

#include "engine/core/time.h"

namespace qv::ui {

bool ToggleSwitch::click() {
    if (!acceptsUserAction()) return false;
    SetIsOn(!isOn);
    return true;
}

void ToggleSwitch::SetIsOn(bool on) {
    change(on, true);
}

void ToggleSwitch::SetIsOnWithoutNotify(bool on) {
    change(on, false);
}

void ToggleSwitch::change(bool on, bool notify) {
    if (on == isOn) return;
    // A switch flipped back mid-slide turns round where its handle is.
    from_ = handlePosition();
    target_ = on ? 1.0f : 0.0f;
    slideStart_ = Time::time;
    isOn = on;
    if (notify) onValueChanged.Invoke(isOn);
}

void ToggleSwitch::ShowStateInstantly() {
    target_ = isOn ? 1.0f : 0.0f;
    from_ = target_;
}

float ToggleSwitch::handlePosition() const {
    const float distance = target_ - from_;
    if (distance == 0.0f) return target_;
    if (!(animationDuration > 0.0f) || !std::isfinite(animationDuration)) return target_;
    // The handle moves at a constant speed: the whole way in animationDuration seconds.
    const float travelled = static_cast<float>(Time::time - slideStart_) / animationDuration;
    if (travelled >= std::fabs(distance)) return target_;
    return from_ + (distance > 0 ? travelled : -travelled);
}

DrawKind ToggleSwitch::drawKind() {
    static const DrawKind kind = drawKindNamed("ToggleSwitch");
    return kind;
}

void ToggleSwitch::onEnable() {
    drawn_.showInUi(*this, drawKind());
}

void ToggleSwitch::onDisable() {
    drawn_.hide();
}

}  // namespace qv::ui
