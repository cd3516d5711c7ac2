// The harness's time and the user's verbs: frames, waits, clicks, keys, typing and axes.
#include "engine/scenario/harness.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/quit.h"
#include "engine/input/input.h"
#include "engine/prefs/store.h"
#include "engine/scenario/compare.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle_switch.h"

namespace qv::scenario {
namespace {

// The virtual axes the engine's input offers; a scenario naming another is a typo.
constexpr const char* kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};

std::string seconds(double s) { return Value::number(s).toString() + " s"; }

}  // namespace

std::int64_t framesFor(double secondsOfTime, float frameTime) {
    // A little slack keeps 1 s at 1/60 s from becoming 61 frames through rounding.
    return static_cast<std::int64_t>(std::ceil(secondsOfTime / frameTime - 1e-6));
}

Harness::Harness(World& world, float frameTime)
    : world_(world), frameTime_(frameTime), resolver_(world), logMark_(log::lineCount()) {}

prefs::Store& Harness::store() const { return prefs_ ? *prefs_ : prefs::global(); }

Resolution Harness::resolve(const std::string& ref) const { return resolver_.resolve(ref); }

bool Harness::step() {
    if (quitRequested()) return false;
    world_.frame(frameTime_);
    ++framesRun_;
    return true;
}

Result Harness::frames(std::int64_t count) {
    for (std::int64_t k = 0; k < count; ++k)
        if (!step()) return Result::fail("the app has quit; no more frames run");
    return Result::pass();
}

Result Harness::runFor(double s) { return frames(framesFor(s, frameTime_)); }

Result Harness::wait(double s) {
    if (!(s >= 0)) return Result::fail("a wait needs a time of 0 seconds or more");
    return runFor(s);
}

Result Harness::waitUntil(const std::string& ref, std::string_view op, const Literal& value, double timeout) {
    if (!opFromText(op)) return Result::fail("unknown comparison '" + std::string(op) + "'");
    const std::int64_t limit = framesFor(timeout, frameTime_);
    Result last;
    for (std::int64_t k = 0;; ++k) {
        Resolution r = resolver_.resolve(ref);
        if (r.status == Status::Error) return Result::fail(r.why);
        if (r.found()) {
            last = compare(r.target, op, value);
            if (last.ok) return last;
        } else {
            last = Result::fail("found nothing: " + r.why);
        }
        if (k >= limit) break;
        if (!step()) return Result::fail("the app quit while waiting; " + last.message);
    }
    return Result::fail("still not true after " + seconds(timeout) + " of game time; " + last.message);
}

Result Harness::userControl(const std::string& ref, std::initializer_list<const char*> kinds, Component*& out) const {
    Resolution r = resolver_.resolve(ref);
    if (!r.found()) return Result::fail(r.why);
    GameObject* go = r.target.gameObject();
    std::string names;
    for (const char* k : kinds) names += (names.empty() ? "" : " or ") + std::string(k);
    if (!go) return Result::fail(ref + " is " + r.target.value.toString() + ", not a scene object or a " + names);
    Component* c = r.target.component();
    // A REF that names the control itself, or its object: the first control kind it has.
    auto isControl = [&](Component* x) {
        for (const char* kind : kinds)
            if (x && x->typeInfo() && x->typeInfo()->isA(kind)) return true;
        return false;
    };
    if (!isControl(c)) {
        c = nullptr;
        for (const char* kind : kinds)
            if (!c) c = go->componentByTypeName(kind);
    }
    if (!c) return Result::fail(go->path() + " has no " + names);
    out = c;
    return Result::pass();
}

Result Harness::click(const std::string& ref) {
    Component* c = nullptr;
    if (Result r = userControl(ref, {"Button", "ToggleSwitch"}, c); !r) return r;
    auto* control = dynamic_cast<ui::Selectable*>(c);
    if (!control) return Result::fail(ref + " is not a button");
    const std::string why(control->refusal());
    bool clicked = false;
    if (auto* button = dynamic_cast<ui::Button*>(control)) clicked = button->click();
    else if (auto* toggle = dynamic_cast<ui::ToggleSwitch*>(control)) clicked = toggle->click();
    if (!clicked)
        return Result::fail("cannot click " + control->gameObject()->path() + ": " + (why.empty() ? "refused" : why));
    return Result::pass();
}

Result Harness::type(const std::string& ref, const std::string& text) {
    Component* c = nullptr;
    if (Result r = userControl(ref, {"InputField"}, c); !r) return r;
    auto* field = dynamic_cast<ui::InputField*>(c);
    if (!field) return Result::fail(ref + " is not an input field");
    const std::string why(field->refusal());
    if (!field->type(text))
        return Result::fail("cannot type into " + field->gameObject()->path() + ": " + (why.empty() ? "refused" : why));
    field->endEdit();
    return Result::pass();
}

Result Harness::key(const std::string& name) {
    Key k;
    if (!keyFromName(name, k)) return Result::fail("no key is named '" + name + "'");
    Input::pressKey(k);
    Result down = frames(1);
    Input::releaseKey(k);
    if (!down) return down;
    return frames(1);
}

Result Harness::axis(const std::string& name, float value, double s) {
    bool known = false;
    for (const char* a : kAxes) known = known || name == a;
    if (!known) return Result::fail("no axis is named '" + name + "' (Horizontal, Vertical, Mouse X, Mouse Y)");
    if (!(s >= 0)) return Result::fail("an axis is held for 0 seconds or more");
    Input::setAxis(name, value);
    Result held = runFor(s);
    Input::setAxis(name, 0.0f);
    return held;
}

}  // namespace qv::scenario
