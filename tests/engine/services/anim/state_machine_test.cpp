// The animation state machine: transitions on bool parameters and on the end of a clip, any-state
// transitions, the cross-fade's weights and blended pose, and controllers that cannot work.
#include <gtest/gtest.h>

#include "engine/anim/keyframe_clip.h"
#include "engine/anim/state_machine.h"

namespace qv::anim {
namespace {

// A clip that puts its target at x = `x` for `length` seconds.
ClipPtr placeAt(const std::string& name, float x, double length) {
    auto clip = std::make_shared<KeyframeClip>(name);
    // Two keys with the same value hold the target still for the whole clip, so the x of a pose
    // tells which clip is playing, or in what proportion two are mixed.
    clip->vectors({"", Property::Position}, {{0, {x, 0, 0}}, {length, {x, 0, 0}}});
    return clip;
}

// Each call returns a controller of its own, so a test can alter it without touching the others.
// The last two values of a transition are its exit time, where -1 stands for none, and its fade in
// seconds. The "*" transition and the way out of Pray have a fade of 0 and so switch at once.
std::shared_ptr<AnimatorController> walking() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Walk", false}, {"Pray", false}};
    c->states = {{"Idle", "idle"}, {"Walk", "walk"}, {"Pray", "pray", 1.0, false}};
    c->transitions = {
        {"Idle", "Walk", {{"Walk", true}}, -1, 0.5},
        {"Walk", "Idle", {{"Walk", false}}, -1, 0.5},
        {"*", "Pray", {{"Pray", true}}, -1, 0},
        // Once the prayer has played through, back to standing.
        {"Pray", "Idle", {{"Pray", false}}, 1.0, 0},
    };
    return c;
}

// The three positions differ so that a pose can be told by its x. With idle at 0 and walk at 10, a
// fade between them gives ten times walk's weight. An unknown name gives null, which the missing
// clip test relies on.
StateMachine::ClipLookup clips() {
    return [](const std::string& name) -> ClipPtr {
        if (name == "idle") return placeAt("idle", 0, 1);
        if (name == "walk") return placeAt("walk", 10, 1);
        if (name == "pray") return placeAt("pray", -5, 2);
        return nullptr;
    };
}

// Gives NaN when the pose holds no position. NaN is near no number, so a missing pose cannot pass
// for x = 0.
float x(const StateMachine& m) {
    Pose p;
    m.evaluate(p);
    const ChannelValue* v = p.find({"", Property::Position});
    return v ? v->x : NAN;
}

TEST(StateMachine, BoolParametersMoveItBetweenStatesWithACrossFade) {
    std::string error;
    ASSERT_TRUE(validateController(*walking(), error)) << error;
    StateMachine m(walking(), clips());
    EXPECT_EQ(m.currentState(), "Idle");
    m.update(0.1);
    EXPECT_EQ(m.currentState(), "Idle") << "nothing holds yet";

    ASSERT_TRUE(m.setBool("Walk", true));
    // The update that starts the fade does not advance it: the first step below still finds idle
    // at full weight. The current state is already the one being faded to.
    m.update(0.1);
    EXPECT_EQ(m.currentState(), "Walk");
    EXPECT_TRUE(m.inTransition());
    // The fade's weights go from the old state to the new over its half second.
    struct Step {
        // Seconds since the fade began, not since the previous step.
        double after;
        float idle, walk, x;
    };
    // At 0.125 s of the 0.5 s fade, walk has 0.125 / 0.5 = 0.25 of the weight, and x is 0.75 * 0 +
    // 0.25 * 10 = 2.5.
    const Step steps[] = {{0.0, 1.0f, 0.0f, 0.0f}, {0.125, 0.75f, 0.25f, 2.5f}, {0.25, 0.5f, 0.5f, 5.0f}};
    double at = 0;
    for (const Step& s : steps) {
        m.update(s.after - at);
        at = s.after;
        const auto w = m.weights();
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].state, "Idle");
        EXPECT_NEAR(w[0].weight, s.idle, 1e-5);
        EXPECT_EQ(w[1].state, "Walk");
        EXPECT_NEAR(w[1].weight, s.walk, 1e-5);
        EXPECT_NEAR(x(m), s.x, 1e-4);
    }
    // Setting the parameter back during the fade waits until the fade has ended.
    m.setBool("Walk", false);
    // The fade stood at 0.25 s, so 0.3 more takes it past 0.5. This update only ends it; the way
    // back to Idle is taken by the next one.
    m.update(0.3);
    EXPECT_FALSE(m.inTransition());
    EXPECT_EQ(m.weights().size(), 1u);
    EXPECT_NEAR(x(m), 10, 1e-4);
    m.update(0.01);
    EXPECT_EQ(m.currentState(), "Idle");
    // Starts as the opposite of the expected value, to show that getBool wrote to it.
    bool walk = true;
    EXPECT_TRUE(m.getBool("Walk", walk));
    EXPECT_FALSE(walk);
    EXPECT_FALSE(m.setBool("Run", true)) << "no such parameter";
}

TEST(StateMachine, AnyStateAndExitTimeTransitions) {
    StateMachine m(walking(), clips());
    m.setBool("Walk", true);
    m.update(0.1);
    m.update(1.0);  // the walk has faded in
    m.setBool("Pray", true);
    m.update(0.1);
    EXPECT_EQ(m.currentState(), "Pray") << "from any state, at once";
    EXPECT_NEAR(x(m), -5, 1e-4);
    // Pray is still true and "*" covers the Pray state too, so a restart would show as a state
    // time back near 0. The 0.1 s of the update that entered the state is not counted in it.
    m.update(0.5);
    EXPECT_EQ(m.currentState(), "Pray") << "the any-state transition does not restart the state it leads to";
    EXPECT_NEAR(m.stateTime(), 0.5, 1e-9);
    m.setBool("Pray", false);
    // 0.5 + 0.5 = 1 s of the 2 s clip. The condition holds, but the exit time of 1.0 is not
    // reached.
    m.update(0.5);
    EXPECT_EQ(m.currentState(), "Pray") << "half-way through the prayer it waits for the end";
    EXPECT_NEAR(m.normalizedTime(), 0.5, 1e-9);
    // Now 2 s of 2 s: condition and exit time both hold, and the state changes in this same
    // update.
    m.update(1.0);
    EXPECT_EQ(m.currentState(), "Idle");
}

TEST(StateMachine, AStateWhoseClipIsMissingPlaysNothingAndSaysSo) {
    auto c = walking();
    // Index 1 is the Walk state; the lookup knows no "stroll" and returns null for it.
    c->states[1].clip = "stroll";
    StateMachine m(c, clips());
    EXPECT_EQ(m.statesWithoutClips(), std::vector<std::string>{"Walk"});
    m.play("Walk");
    EXPECT_TRUE(std::isnan(x(m))) << "no pose at all";
    EXPECT_EQ(m.normalizedTime(), 1.0) << "so an exit-time transition from it is not stuck";
    EXPECT_FALSE(m.play("Fly"));
}

TEST(StateMachine, ControllersThatCannotWorkAreRefused) {
    struct Case {
        const char* why;
        std::function<void(AnimatorController&)> spoil;
    };
    // Some cases break more than they name: renaming or removing a state also leaves transitions
    // pointing at nothing. The expected texts therefore fix an order too, with states and
    // parameters checked before the transitions that use them.
    const Case cases[] = {
        {"states: a controller needs at least one state", [](auto& c) { c.states.clear(); }},
        {"states[1].name: the state \"Idle\" is named twice", [](auto& c) { c.states[1].name = "Idle"; }},
        {"states[0].name: a state needs a name", [](auto& c) { c.states[0].name = ""; }},
        {"states[2].speed: must be above 0", [](auto& c) { c.states[2].speed = 0; }},
        {"parameters[1].name: the parameter \"Walk\" is named twice", [](auto& c) { c.parameters[1].name = "Walk"; }},
        {"defaultState: there is no state \"Run\"", [](auto& c) { c.defaultState = "Run"; }},
        {"transitions[0].from: there is no state \"Run\"", [](auto& c) { c.transitions[0].from = "Run"; }},
        {"transitions[1].to: there is no state \"Run\"", [](auto& c) { c.transitions[1].to = "Run"; }},
        {"transitions[2].conditions[0].parameter: there is no parameter \"Play\"",
         [](auto& c) { c.transitions[2].conditions[0].parameter = "Play"; }},
        {"transitions[0]: a transition needs a condition or an exit time",
         [](auto& c) { c.transitions[0].conditions.clear(); }},
        {"transitions[0].duration: must be 0 or more", [](auto& c) { c.transitions[0].duration = -1; }},
    };
    for (const Case& c : cases) {
        AnimatorController controller = *walking();
        c.spoil(controller);
        std::string error;
        EXPECT_FALSE(validateController(controller, error)) << c.why;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; the message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.why, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace qv::anim
