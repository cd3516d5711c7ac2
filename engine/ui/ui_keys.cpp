// UiInput, the keyboard: keys to the engine's input and its axes, typed text to the field
// being edited. While a field is edited the keyboard belongs to it: letters are text, Return
// and Escape leave the field (Escape, the back button, then closes nothing else), and W A S D
// do not walk the pilgrim. The keys' and the stick's pull are written into the axes together,
// once they change.
#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/text/utf8.h"
#include "engine/ui/ui_input.h"

namespace qv::ui {

void UiInput::beginEdit(InputField& field) {
    if (state_.editing == &field) return;
    endEdit();
    // An empty typing focuses the field, with its whole text selected, as a user's tap does.
    if (!field.type("")) return;
    state_.editing = &field;
    state_.selectAll = true;
    state_.caretSince = Time::realtimeSinceStartup;
    setTextInput(true);
}

void UiInput::endEdit() {
    InputField* field = state_.editing.get();
    state_.editing.reset();
    state_.selectAll = false;
    setTextInput(false);
    if (field) field->endEdit();
}

void UiInput::backspace() {
    InputField* field = state_.editing.get();
    if (!field || !field->acceptsUserAction()) return;
    std::u32string points = text::decodeUtf8(field->text());
    if (state_.selectAll)
        points.clear();
    else if (!points.empty())
        points.pop_back();
    state_.selectAll = false;
    state_.caretSince = Time::realtimeSinceStartup;
    field->setText(text::encodeUtf8(points));
}

void UiInput::text(const std::string& utf8) {
    InputField* field = state_.editing.get();
    // A field whose panel closed mid-edit stopped editing on its own.
    if (field && !field->editing()) {
        endEdit();
        return;
    }
    if (!field) return;
    field->type(utf8);
    state_.selectAll = false;
    state_.caretSince = Time::realtimeSinceStartup;
}

void UiInput::key(Key k, bool down) {
    if (state_.editing) {
        if (down && k == Key::Backspace) backspace();
        if (down && (k == Key::Return || k == Key::Escape || k == Key::Tab)) endEdit();
        return;
    } else if (state_.openDropdown && k == Key::Escape) {
        if (down) state_.openDropdown.reset();
        return;
    }
    if (down) {
        held_.insert(k);
        Input::pressKey(k);
    } else {
        held_.erase(k);
        Input::releaseKey(k);
    }
    updateAxes();
}

void UiInput::updateAxes() {
    auto heldAny = [&](Key a, Key b) { return held_.count(a) || held_.count(b); };
    keyAxes_[0] = float(heldAny(Key::D, Key::Right)) - float(heldAny(Key::A, Key::Left));
    keyAxes_[1] = float(heldAny(Key::W, Key::Up)) - float(heldAny(Key::S, Key::Down));
    writeAxes();
}

void UiInput::writeAxes() {
    static constexpr const char* kNames[2] = {"Horizontal", "Vertical"};
    const Vec2 stick = stick_ ? stick_->value() : Vec2(0, 0);
    const float pulled[2] = {stick.x, stick.y};
    for (int i = 0; i < 2; ++i) {
        const float value = covered_ ? 0.0f : std::clamp(keyAxes_[i] + pulled[i], -1.0f, 1.0f);
        // Only changes are written: a scenario or a script may hold the same axes, and must not
        // be undone by a keyboard and a stick that nobody touches.
        if (value != written_[i]) Input::setAxis(kNames[i], value);
        written_[i] = value;
    }
}

void UiInput::endEvents() {
    // A panel that came over the view lets go of the stick and stops the keys' walking; the
    // keys still held walk again when it goes.
    covered_ = viewCovered(tree());
    if (covered_ && stick_) {
        stick_->release();
        stick_.reset();
        if (drag_ == Drag::Stick) drag_ = Drag::None;
    }
    writeAxes();
    if (covered_) lookDelta_ = {0, 0};
    const bool moved = lookDelta_.x != 0 || lookDelta_.y != 0;
    if (moved || lookAxesSet_) {
        Input::setAxis("Mouse X", lookDelta_.x * kMouseAxisPerPixel);
        Input::setAxis("Mouse Y", lookDelta_.y * kMouseAxisPerPixel);
    }
    lookAxesSet_ = moved;
    lookDelta_ = {0, 0};
}

}  // namespace qv::ui
