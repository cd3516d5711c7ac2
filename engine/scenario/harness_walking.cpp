// The harness's walks: the walker steered through its axes, frame by frame, to a point or round
// the Kaaba. Nothing is placed: the walker's controller meets the same walls a user's would.
#include <cmath>
#include <cstdio>

#include "engine/input/input.h"
#include "engine/scenario/harness.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics/character_walker.h"
#include "engine/scene/world.h"

namespace qv::scenario {
namespace {

// Walks the scene's one active walker to a point or in laps round the Kaaba by feeding the
// Horizontal and Vertical axes frame by frame. steer() holds the loop: an aim callback gets the
// walker's position and either reports arrival or gives a direction, which becomes axis values
// before the next step. walkTo() aims at a fixed point; walkAround() uses walkTo() to reach the
// circle, then steers along it and adds up the angle covered. The axes are shared input state, so
// the loop zeroes them on each way out.
constexpr double kTurn = 2.0 * 3.14159265358979323846;

std::string metres(double v) {
    // No "-0.00" for a walker standing on the line.
    if (std::abs(v) < 0.005) v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string where(Vec3 p) {
    return "(" + metres(p.x) + ", " + metres(p.y) + ", " + metres(p.z) + ")";
}

// The scene's one walker, or why there is none to walk.
Result findWalker(World& world, CharacterWalker*& out) {
    // Gathers the enabled walkers instead of stopping at the first, so that a second one is
    // reported by its path and not silently passed over.
    std::vector<CharacterWalker*> found;
    world.visitActive([&](GameObject& o) {
        for (CharacterWalker* w : o.GetComponents<CharacterWalker>())
            if (w->isActiveAndEnabled()) found.push_back(w);
        return true;
    });
    if (found.empty()) return Result::fail("no walker: no active object carries a CharacterWalker");
    if (found.size() > 1) {
        std::string names;
        for (CharacterWalker* w : found) names += (names.empty() ? "" : ", ") + w->gameObject()->path();
        return Result::fail("more than one walker (" + names + "); which one to walk is not clear");
    }
    out = found[0];
    return Result::pass();
}

void releaseAxes() {
    Input::setAxis("Horizontal", 0.0f);
    Input::setAxis("Vertical", 0.0f);
}

// Why a walker may not be getting anywhere, as a user would want to know.
std::string stuckHint(const CharacterWalker& w) {
    if (w.canWalk()) return "";
    return "; it cannot walk: its view " + (w.view ? w.view->path() : std::string("(gone)")) + " is not active";
}

}  // namespace

// The aim returns true once the goal is reached and must otherwise fill in direction. The lost
// callback is asked only when time runs out, to say how far the walk got.
Result Harness::steer(double seconds, const std::function<bool(Vec3 at, Vec3& direction)>& aim,
                      const std::function<std::string(Vec3 at)>& lost) {
    CharacterWalker* found = nullptr;
    if (Result r = findWalker(world_, found); !r) return r;
    // A step runs the app, which may destroy the walker, so it is held through a Ref that is
    // tested at the top of each round.
    const Ref<CharacterWalker> walker(found);
    const std::int64_t limit = framesFor(seconds, frameTime_);
    for (std::int64_t k = 0;; ++k) {
        if (!walker) {
            releaseAxes();
            return Result::fail("the walker went away while walking");
        }
        const Vec3 at = walker->transform().position();
        Vec3 direction(0);
        // Arrival is tested before the limit, so a walker that gets there on the last frame still
        // passes. With a limit of 3 the aim is asked at k = 0, 1, 2 and 3, with three steps in
        // between.
        if (aim(at, direction)) {
            releaseAxes();
            return Result::pass();
        }
        if (k >= limit) {
            releaseAxes();
            return Result::fail(walker->gameObject()->path() + " is at " + where(at) + ", " + lost(at) + ", after " +
                                Value::number(seconds).toString() + " s of game time" + stuckHint(*walker));
        }
        const Vec2 axes = walker->axesToward(direction);
        Input::setAxis("Horizontal", axes.x);
        Input::setAxis("Vertical", axes.y);
        if (!step()) {
            releaseAxes();
            return Result::fail("the app quit while walking");
        }
    }
}

Result Harness::walkTo(float x, float z, double timeout) {
    // Written as a negation so that NaN, which fails each comparison, is refused too.
    if (!(timeout > 0)) return Result::fail("a walk needs a time above 0 seconds");
    if (std::string why = runFault("the time of a walk", timeout); !why.empty()) return Result::fail(why);
    const Vec3 goal(x, 0, z);
    // Height is left out, so a walker on a raised floor can still arrive. From (1, 2, 1) to the
    // point x = 4, z = 5 the gap is (3, 0, 4), which is 5 m.
    auto flatGap = [goal](Vec3 at) { return Vec3(goal.x - at.x, 0, goal.z - at.z); };
    return steer(
        timeout,
        [&](Vec3 at, Vec3& direction) {
            direction = flatGap(at);
            return glm::length(direction) <= kArrivedWithin;
        },
        [&](Vec3 at) { return metres(glm::length(flatGap(at))) + " m from (" + metres(x) + ", " + metres(z) + ")"; });
}

Result Harness::walkAround(double laps, bool clockwise) {
    if (!(laps > 0) || !std::isfinite(laps)) return Result::fail("the number of laps must be above 0");
    const GameObject* kaaba = world_.findByName("Kaaba");
    const GameObject* stone = world_.findByName("BlackStone");
    if (!kaaba || !stone)
        return Result::fail(
            "a walk round the Kaaba starts at the line of its Black Stone: the scene needs active "
            "objects named \"Kaaba\" and \"BlackStone\"");
    // steer() looks up the walker for itself; here it is needed for its speed and its distance
    // from the start.
    CharacterWalker* walker = nullptr;
    if (Result r = findWalker(world_, walker); !r) return r;

    const Vec3 centre = kaaba->transform().position();
    const Vec3 toStone = stone->transform().position() - centre;
    const double line = std::atan2(toStone.z, toStone.x);
    // Counter-clockwise seen from above is the way the angle grows (+X towards +Z).
    const double way = clockwise ? -1.0 : 1.0;
    const double shortOfLine = kStepShortOfTheLine / kTawafRadius;
    // Arc length over radius gives the angle. Multiplying by way puts the start before the line
    // for either direction of walking.
    const double startAngle = line - way * shortOfLine;
    const Vec3 start = centre + Vec3(std::cos(startAngle), 0, std::sin(startAngle)) * kTawafRadius;
    // The floor of 0.1 keeps the divisions below finite when the walk speed is zero.
    const float pace = std::max(walker->walkSpeed, 0.1f);
    // The time allowed for the laps, refused before a step is taken when it is past a verb's bound.
    const double total = laps * kTurn + shortOfLine;
    // Length of the path over speed, with half as much again and 30 s to spare: 60 m at a pace of
    // 1 would be given 120 s.
    const double seconds = total * kTawafRadius / pace * 1.5 + 30;
    const std::string walk = "the walk of " + Value::number(laps).toString() + " laps";
    if (std::string why = runFault(walk.c_str(), seconds); !why.empty()) return Result::fail(why);

    // To the circle, with time to go round whatever is on the way.
    const double toStart = glm::length(Vec3(start.x, 0, start.z) -
                                       Vec3(walker->transform().position().x, 0, walker->transform().position().z));
    if (Result r = walkTo(start.x, start.z, toStart / pace * 2 + 30); !r)
        return Result::fail("on the way to the Tawaf's start: " + r.message);

    auto angleOf = [&](Vec3 at) { return std::atan2(double(at.z - centre.z), double(at.x - centre.x)); };
    // Signed angle covered in the chosen direction. Walking back takes away from it, so swinging
    // to and fro gains no laps.
    double swept = 0;
    double previous = angleOf(walker->transform().position());
    // The stretch before the line is taken off, and a walker that has not reached the line yet
    // counts as 0 laps.
    auto lapsWalked = [&] { return std::max(swept - shortOfLine, 0.0) / kTurn; };
    return steer(
        seconds,
        [&](Vec3 at, Vec3& direction) {
            const double angle = angleOf(at);
            // The angle jumps between pi and -pi once a turn, and remainder() folds the difference
            // back: from 3.1 to -3.1 it is -6.2, which becomes about +0.083. This holds as long as
            // the walker covers less than half a turn in one frame.
            swept += way * std::remainder(angle - previous, kTurn);
            previous = angle;
            if (swept >= total) return true;
            // Along the circle, drawn back onto it when off it.
            const Vec3 out(float(std::cos(angle)), 0, float(std::sin(angle)));
            // A quarter turn from out towards the growing angle: at angle 0, out is (1, 0, 0) and
            // this gives (0, 0, 1), reversed when walking clockwise.
            const Vec3 along = Vec3(-out.z, 0, out.x) * float(way);
            const float radius = glm::length(Vec3(at.x - centre.x, 0, at.z - centre.z));
            // The pull is half the distance off the circle, held to at most 1 so that it never
            // outweighs the motion along it. At 0.4 m too far out it is -0.2, which points inward.
            direction = along + out * std::clamp((kTawafRadius - radius) * 0.5f, -1.0f, 1.0f);
            return false;
        },
        [&](Vec3) {
            return metres(lapsWalked()) + " of " + Value::number(laps).toString() + " laps walked " +
                   (clockwise ? "clockwise" : "counter-clockwise");
        });
}

}  // namespace qv::scenario
