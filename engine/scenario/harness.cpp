// The harness's time: frames and waits, and finding the control a user's verb acts on.
#include "engine/scenario/harness.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/quit.h"
#include "engine/prefs/store.h"
#include "engine/scenario/compare.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"

namespace qv::scenario {
namespace {

// Runs the harness's simulated time and finds the control that a user's verb acts on. Frames run
// only through step(), which refuses once the app has asked to quit. frames() loops over it, and
// wait() reaches it through runFor(), which has runFault() vet the seconds before framesFor()
// turns them into a count. waitUntil() is vetted the same way but steps by itself, resolving its
// REF afresh before each frame. Problems come back as failed Results with a message.
std::string seconds(double s) {
    return Value::number(s).toString() + " s";
}

}  // namespace

// Rounds up, so the frames cover the whole time: 0.02 s at 1/60 s is 1.2 frames and gives 2. Zero
// or negative time gives 0.
std::int64_t framesFor(double secondsOfTime, float frameTime) {
    // A little slack keeps 1 s at 1/60 s from becoming 61 frames through rounding.
    const double frames = std::ceil(secondsOfTime / frameTime - 1e-6);
    if (frames <= 0) return 0;
    // Written so that NaN lands here too; 2^63 itself is already out of range.
    if (!(frames < 9223372036854775808.0)) return std::numeric_limits<std::int64_t>::max();
    // The range checks above must come first, since casting a double that does not fit an int64 is
    // undefined.
    return static_cast<std::int64_t>(frames);
}

namespace {

std::string framesFault(std::int64_t count) {
    if (count >= 0 && count <= kMaxFrames) return {};
    return "a run of " + std::to_string(count) + " frames is outside 0.." + std::to_string(kMaxFrames);
}

}  // namespace

std::string Harness::runFault(const char* what, double s) const {
    // Negated as a whole so that NaN, which fails both comparisons, is refused as well.
    if (!(s >= 0 && s <= kMaxWaitSeconds))
        return std::string(what) + " must be from 0 to " + Value::number(kMaxWaitSeconds).toString() +
               " seconds (a day of game time), not " + Value::number(s).toString();
    // The limit on seconds does not bound the frames: a full day at a frame time of 0.001 s is
    // about 86.4 million, well over kMaxFrames.
    const std::int64_t count = framesFor(s, frameTime_);
    if (count <= kMaxFrames) return {};
    return std::string(what) + " of " + seconds(s) + " at a frame time of " + seconds(frameTime_) + " is " +
           std::to_string(count) + " frames, more than the " + std::to_string(kMaxFrames) + " that one verb may run";
}

// ownUi_ is declared before ui_ and so is built first, which ui_ needs to take its pointer. The
// log mark starts at the current line count, so lines written earlier do not count for expectLog.
Harness::Harness(World& world, float frameTime, ui::UiInput* ui)
    : world_(world),
      frameTime_(frameTime),
      resolver_(world),
      ownUi_(ui ? nullptr : std::make_unique<ui::UiInput>(world)),
      ui_(ui ? ui : ownUi_.get()),
      logMark_(log::lineCount()) {
    noteShown();
}

// Defined here, where ui::UiInput is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Harness::~Harness() = default;

prefs::Store& Harness::store() const {
    return prefs_ ? *prefs_ : prefs::global();
}

Resolution Harness::resolve(const std::string& ref) const {
    return resolver_.resolve(ref);
}

bool Harness::step() {
    if (quitRequested()) return false;
    world_.frame(frameTime_);
    ++framesRun_;
    // Taken after the frame, so that a later tap is judged against what this frame showed.
    noteShown();
    return true;
}

Result Harness::frames(std::int64_t count) {
    if (std::string why = framesFault(count); !why.empty()) return Result::fail(why);
    for (std::int64_t k = 0; k < count; ++k)
        if (!step()) return Result::fail("the app has quit; no more frames run");
    return Result::pass();
}

Result Harness::runFor(const char* what, double s) {
    if (std::string why = runFault(what, s); !why.empty()) return Result::fail(why);
    return frames(framesFor(s, frameTime_));
}

Result Harness::wait(double s) {
    return runFor("a wait", s);
}

Result Harness::waitUntil(const std::string& ref, std::string_view op, const Literal& value, double timeout) {
    // Checked before the loop, so a mistyped operator fails at once even while the REF names
    // nothing yet.
    if (!opFromText(op)) return Result::fail("unknown comparison '" + std::string(op) + "'");
    if (std::string why = runFault("a timeout", timeout); !why.empty()) return Result::fail(why);
    const std::int64_t limit = framesFor(timeout, frameTime_);
    Result last;
    // The condition is tested once more than frames are run: a timeout of 0 tests once and runs
    // none, and 60 frames allow 61 tests, the last after the final frame.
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
    // A REF to a component of another kind falls back to its object. The order of `kinds` decides
    // there: with Button before ToggleSwitch, an object that has both yields the Button.
    if (!isControl(c)) {
        c = nullptr;
        for (const char* kind : kinds)
            if (!c) c = go->componentByTypeName(kind);
    }
    if (!c) return Result::fail(go->path() + " has no " + names);
    out = c;
    return Result::pass();
}

}  // namespace qv::scenario
