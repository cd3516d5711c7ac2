// The harness's user verbs: taps on controls, typing, keys and axes, all through the UI's own
// routing. Before a tap the harness checks what the user would see: the control must be on the
// screen the last frame drew, at a point inside the screen and its list's view, with nothing
// drawn over that point; each failure names what stands in the way.
#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scenario/harness.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_input.h"

namespace qv::scenario {
namespace {

// The virtual axes the engine's input offers; a scenario naming another is a typo.
constexpr const char* kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};

std::string pointText(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", double(p.x), double(p.y));
    return buf;
}

// Why an object is not active in the hierarchy: the nearest object switched off, itself or a
// parent, or its scene not being loaded.
std::string hiddenBy(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) return o == &object ? "it is switched off" : o->path() + " is switched off";
    return "its scene is not loaded";
}

}  // namespace

void Harness::noteShown() {
    const ui::UiTree& tree = ui_->tree();
    shownFrame_ = Time::frameCount;
    if (ui_->treeBuilds() == shownBuild_ && !shown_.empty()) return;
    shownBuild_ = ui_->treeBuilds();
    shown_.clear();
    for (const ui::UiNode& n : tree.nodes) shown_.push_back(n.object->handle());
}

bool Harness::wasShown(const GameObject& object) {
    // Frames that ran without the harness (a test driving the world itself) drew what is there now.
    if (shownFrame_ != Time::frameCount) noteShown();
    const ObjectHandle h = object.handle();
    for (const ObjectHandle& s : shown_)
        if (s == h) return true;
    return false;
}

Result Harness::pointAt(ui::Selectable& control, const std::string& verb, Vec2& at) {
    const GameObject& object = *control.gameObject();
    const std::string cannot = "cannot " + verb + " " + object.path() + ": ";
    if (!object.activeInHierarchy())
        return Result::fail(cannot + "it is hidden: its object is not active in the hierarchy (" + hiddenBy(object) +
                            ")");
    if (const std::string_view why = control.refusal(); !why.empty()) return Result::fail(cannot + std::string(why));

    const ui::UiTree& tree = ui_->tree();
    const std::size_t index = ui::nodeOf(tree, &object);
    if (index == ui::kNoNode) return Result::fail(cannot + "it is on no canvas, so nothing draws it");
    if (!wasShown(object))
        return Result::fail(cannot +
                            "it was not on the screen when the last frame was drawn (it appeared since: wait a frame)");
    const ui::UiNode& node = tree.nodes[index];
    if (node.box.width <= 0 || node.box.height <= 0) return Result::fail(cannot + "it has no size on the screen");
    at = node.box.center();
    const ui::PixelRect screen{0, 0, float(tree.window.width), float(tree.window.height)};
    if (!screen.contains(at))
        return Result::fail(cannot + "it is off the screen: its centre " + pointText(at) + " lies outside the " +
                            std::to_string(tree.window.width) + "x" + std::to_string(tree.window.height) + " screen");
    if (!node.clip.contains(at)) {
        std::string list = "its list";
        for (std::size_t i = node.parent; i != ui::kNoNode; i = tree.nodes[i].parent)
            if (tree.nodes[i].scroll) {
                list = "the list " + tree.nodes[i].object->path();
                break;
            }
        return Result::fail(cannot + "it is scrolled out of view in " + list);
    }
    if (const ui::Dropdown* open = ui_->interaction().openDropdown.get())
        return Result::fail(cannot + "the open list of " + open->gameObject()->path() + " takes the tap first");
    const ui::UiHit hit = ui::hitTest(tree, at);
    if (hit.control != &control) {
        const std::string over = hit ? tree.nodes[hit.node].object->path() : std::string("nothing");
        return Result::fail(cannot + over + " covers it at " + pointText(at));
    }
    return Result::pass();
}

bool Harness::tap(ui::Selectable& control, Vec2 at) {
    const Ref<ui::Selectable> target(&control);
    ui_->pointer({ui::PointerPhase::Down, at, 0, true});
    const bool pressed = ui_->interaction().pressed == target;
    ui_->pointer({ui::PointerPhase::Up, at, 0, false});
    return pressed;
}

Result Harness::click(const std::string& ref) {
    Component* c = nullptr;
    if (Result r = userControl(ref, {"Button", "ToggleSwitch"}, c); !r) return r;
    auto* control = dynamic_cast<ui::Selectable*>(c);
    if (!control) return Result::fail(ref + " is not a button");
    Vec2 at;
    if (Result r = pointAt(*control, "click", at); !r) return r;
    if (!tap(*control, at))
        return Result::fail("cannot click " + control->gameObject()->path() + ": the press did not take");
    return Result::pass();
}

Result Harness::type(const std::string& ref, const std::string& text) {
    Component* c = nullptr;
    if (Result r = userControl(ref, {"InputField"}, c); !r) return r;
    auto* field = dynamic_cast<ui::InputField*>(c);
    if (!field) return Result::fail(ref + " is not an input field");
    Vec2 at;
    if (Result r = pointAt(*field, "type into", at); !r) return r;
    const std::string path = field->gameObject()->path();
    if (!tap(*field, at) || ui_->interaction().editing != field)
        return Result::fail("cannot type into " + path + ": a tap on it did not start editing");
    ui_->text(text);
    ui_->key(Key::Return, true);
    ui_->key(Key::Return, false);
    return Result::pass();
}

Result Harness::key(const std::string& name) {
    Key k;
    if (!keyFromName(name, k)) return Result::fail("no key is named '" + name + "'");
    ui_->key(k, true);
    Result down = frames(1);
    ui_->key(k, false);
    if (!down) return down;
    return frames(1);
}

Result Harness::axis(const std::string& name, float value, double s) {
    bool known = false;
    for (const char* a : kAxes) known = known || name == a;
    if (!known) return Result::fail("no axis is named '" + name + "' (Horizontal, Vertical, Mouse X, Mouse Y)");
    if (std::string why = runFault("the time an axis is held", s); !why.empty()) return Result::fail(why);
    if (!std::isfinite(value)) return Result::fail("an axis value must be a finite number");
    Input::setAxis(name, value);
    Result held = runFor("the time an axis is held", s);
    Input::setAxis(name, 0.0f);
    return held;
}

}  // namespace qv::scenario
