// UiInput, the pointer: press, drag, release and the wheel. Each event reads the cached tree,
// which a panel that a click opened or closed has already made stale, so the next event sees it.
#include "engine/ui/ui_input.h"

#include <glm/geometric.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle_switch.h"

namespace qv::ui {

UiInput::UiInput(World& world) : world_(world) {}

const UiTree& UiInput::tree() {
    return tree_.get(world_, screen_);
}

float UiInput::canvasScale(const UiTree& tree, std::size_t node) const {
    if (node == kNoNode || node >= tree.nodes.size()) return tree.views.empty() ? 1.0f : tree.views[0].scale;
    return tree.views[tree.nodes[node].view].scale;
}

void UiInput::pointer(const PointerEvent& e) {
    if (e.phase == PointerPhase::Cancel) return cancel();
    if (activePointer_ >= 0 && e.pointer != activePointer_) return;
    switch (e.phase) {
        case PointerPhase::Down:
            activePointer_ = e.pointer;
            press(e.position);
            break;
        case PointerPhase::Move:
            move(e.position, e.held);
            break;
        case PointerPhase::Up:
            release(e.position);
            activePointer_ = -1;
            break;
        case PointerPhase::Cancel:
            break;
    }
}

bool UiInput::pickOption(Vec2 at, bool commit) {
    Dropdown* open = state_.openDropdown.get();
    if (!open) return false;
    const UiTree& t = tree();
    const std::size_t node = nodeOf(t, open->gameObject());
    const DropdownList list =
        dropdownList(node == kNoNode ? PixelRect{} : t.nodes[node].box, int(open->options.size()), screen_);
    const int row = list.rowAt(at);
    if (!commit) {
        optionPressed_ = row;
        state_.optionHovered = row;
        return true;
    }
    if (row >= 0 && row == optionPressed_) open->select(row);
    optionPressed_ = -1;
    state_.openDropdown.reset();
    state_.optionHovered = -1;
    return true;
}

void UiInput::press(Vec2 at) {
    pressAt_ = lastAt_ = at;
    drag_ = Drag::None;
    // An open list takes the press wherever it lands: on a row it picks, elsewhere it closes.
    if (pickOption(at, false)) return;
    const UiTree& t = tree();
    const UiHit hit = hitTest(t, at);
    scrollScale_ = canvasScale(t, hit.node);
    // Handles from here on: leaving the field runs its end-of-edit listeners, which may change
    // the UI or destroy what was hit.
    const Ref<Selectable> control(hit.control);
    const Ref<Joystick> stick(hit.stick);
    scroll_ = hit.scroll;
    if (state_.editing && control.get() != state_.editing.get()) endEdit();
    if (stick && !covered_) {
        // The stick answers at once: a thumb put down off its centre already steers.
        state_.pressed.reset();
        drag_ = Drag::Stick;
        stick_ = stick;
        pullStick(at);
        return;
    }
    state_.pressed = control && control->acceptsUserAction() ? control.get() : nullptr;
    state_.hovered = control;
    if (auto* slider = dynamic_cast<Slider*>(state_.pressed.get())) {
        drag_ = Drag::Slider;
        // Told first, so that what follows the drag sees the value it moves to.
        Ref<Slider> held(slider);
        slider->onBeginDrag.Invoke();
        if (held) dragSlider(at);
    }
}

void UiInput::move(Vec2 at, bool held) {
    const Vec2 delta = at - lastAt_;
    lastAt_ = at;
    if (state_.openDropdown) {
        pickOption(at, false);
        if (!held) optionPressed_ = -1;
        return;
    }
    if (!held || activePointer_ < 0) {
        state_.hovered = hitTest(tree(), at).control;
        return;
    }
    if (drag_ == Drag::Slider) return dragSlider(at);
    if (drag_ == Drag::Stick) return pullStick(at);
    if (drag_ == Drag::None && glm::length(at - pressAt_) > kDragThreshold * scrollScale_) {
        // A drag on a list scrolls it, even when it began on one of its rows; a drag on nothing
        // at all turns the view. Either way the press is no longer a click.
        if (scroll_) {
            drag_ = Drag::Scroll;
            state_.pressed.reset();
        } else if (!state_.pressed) {
            drag_ = Drag::Look;
        }
    }
    if (drag_ == Drag::Scroll && scroll_) scrollBy(*scroll_, -delta.y / scrollScale_);
    if (drag_ == Drag::Look) lookDelta_ += Vec2(delta.x, -delta.y) / scrollScale_;
    if (drag_ == Drag::None) state_.hovered = hitTest(tree(), at).control;
}

void UiInput::release(Vec2 at) {
    if (state_.openDropdown) {
        pickOption(at, true);
        return;
    }
    if (drag_ == Drag::Stick) {
        releaseStick();
        return;
    }
    Selectable* pressed = state_.pressed.get();
    const Drag drag = drag_;
    state_.pressed.reset();
    drag_ = Drag::None;
    scroll_.reset();
    if (drag == Drag::Slider) endSliderDrag(pressed);
    if (!pressed || drag != Drag::None) return;
    const UiHit hit = hitTest(tree(), at);
    state_.hovered = hit.control;
    if (hit.control == pressed) activate(*pressed);
}

void UiInput::cancel() {
    if (drag_ == Drag::Slider) endSliderDrag(state_.pressed.get());
    if (drag_ == Drag::Stick) releaseStick();
    state_.pressed.reset();
    state_.hovered.reset();
    drag_ = Drag::None;
    scroll_.reset();
    optionPressed_ = -1;
    activePointer_ = -1;
}

void UiInput::activate(Selectable& control) {
    if (auto* button = dynamic_cast<Button*>(&control)) {
        button->click();
    } else if (auto* toggle = dynamic_cast<ToggleSwitch*>(&control)) {
        toggle->click();
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(&control)) {
        if (dropdown->acceptsUserAction() && !dropdown->options.empty()) {
            state_.openDropdown = dropdown;
            state_.optionHovered = dropdown->value();
        }
    } else if (auto* field = dynamic_cast<InputField*>(&control)) {
        beginEdit(*field);
    }
}

void UiInput::pullStick(Vec2 at) {
    Joystick* stick = stick_.get();
    if (!stick) return;
    const UiTree& t = tree();
    const std::size_t node = nodeOf(t, stick->gameObject());
    if (node == kNoNode) return releaseStick();
    const Vec2 offset = (at - t.nodes[node].box.center()) / canvasScale(t, node);
    stick->pull({offset.x, -offset.y});
    writeAxes();
}

void UiInput::releaseStick() {
    if (Joystick* stick = stick_.get()) stick->release();
    stick_.reset();
    drag_ = Drag::None;
    writeAxes();
}

void UiInput::endSliderDrag(Selectable* pressed) {
    if (auto* slider = dynamic_cast<Slider*>(pressed)) slider->onEndDrag.Invoke();
}

void UiInput::dragSlider(Vec2 at) {
    auto* slider = dynamic_cast<Slider*>(state_.pressed.get());
    if (!slider || !slider->acceptsUserAction()) return;
    const UiTree& t = tree();
    const std::size_t node = nodeOf(t, slider->gameObject());
    if (node == kNoNode || t.nodes[node].box.width <= 0) return;
    const PixelRect& box = t.nodes[node].box;
    const float fromLeft = std::clamp((at.x - box.x) / box.width, 0.0f, 1.0f);
    slider->setNormalizedValue(slider->mirrored ? 1.0f - fromLeft : fromLeft);
}

void UiInput::scrollBy(ScrollRect& scroll, float canvasUnits) {
    if (!scroll.content) return;
    scroll.content->anchoredPosition.y += canvasUnits;
    // Reading the position clamps it to the content's ends; writing it back moves the content
    // there, so a list never scrolls past its first or last row.
    scroll.setVerticalNormalizedPosition(scroll.verticalNormalizedPosition());
}

void UiInput::wheel(Vec2 position, float steps) {
    const UiHit hit = hitTest(tree(), position);
    if (hit.scroll) scrollBy(*hit.scroll, -steps * kWheelStep);
}

}  // namespace qv::ui
