// The animation state machine at run time: one current state whose clip plays on, the bool
// parameters, and the cross-fade from the state it left. Each update moves the clips on and then
// takes the first transition whose conditions hold (none while a cross-fade runs). The pose is
// the current state's clip, mixed during a cross-fade with the clip of the state it left, whose
// weight falls from 1 to 0 over the fade. Plain: no scene, no clock of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/controller.h"

namespace qv::anim {

class StateMachine {
public:
    using ClipLookup = std::function<ClipPtr(const std::string& name)>;

    // `controller` must have passed validateController. A state's clip is looked up by name
    // until it is found, so clips may arrive after the machine (a model read later).
    StateMachine(std::shared_ptr<const AnimatorController> controller, ClipLookup clips);

    // False when the controller has no such parameter.
    bool setBool(const std::string& name, bool value);
    bool getBool(const std::string& name, bool& value) const;

    void update(double seconds);
    // Jumps to `state` from its start (false when there is none), cutting or cross-fading.
    bool play(const std::string& state, double fadeSeconds = 0);

    const std::string& currentState() const;
    // Seconds the current state has played (its speed included), and how many times through
    // its clip that is.
    double stateTime() const { return current_.time; }
    double normalizedTime() const;
    bool inTransition() const { return previous_.state >= 0; }

    struct Weight {
        std::string state;
        float weight;
    };
    // The states that make up the pose and their shares: one with 1, or two during a cross-fade.
    std::vector<Weight> weights() const;
    void evaluate(Pose& out) const;

    // The states whose clip was not found, for the component to report.
    std::vector<std::string> statesWithoutClips() const;

private:
    struct Playing {
        int state = -1;
        double time = 0;
    };
    const ClipPtr& clipOf(int state) const;
    void sample(const Playing& p, Pose& out) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void enter(int state, double fade);
    int stateIndex(const std::string& name) const;

    std::shared_ptr<const AnimatorController> controller_;
    ClipLookup lookup_;
    mutable std::vector<ClipPtr> clips_;  // per state, once found
    std::vector<bool> values_;            // per parameter
    Playing current_;
    Playing previous_;
    double fade_ = 0, faded_ = 0;
};

}  // namespace qv::anim
