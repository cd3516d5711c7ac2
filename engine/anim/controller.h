// An animator controller: the states a figure can be in (each playing a clip, named), the bool
// parameters that game code sets, and the transitions between states, each on conditions of
// the parameters and/or the end of the state's clip, with a cross-fade. Plain data, read from a
// data asset (see docs/data-format.md) and checked by validateController.
#pragma once

#include <string>
#include <vector>

namespace qv::anim {

struct AnimatorParameter {
    std::string name;
    bool value = false;  // at start
};

struct AnimatorState {
    std::string name;
    std::string clip;  // looked up by name among the figure's clips; "" plays nothing
    double speed = 1.0;
    bool loop = true;
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    // The state it leaves, or "*" for any state but `to` itself.
    std::string from;
    std::string to;
    // All must hold.
    std::vector<AnimatorCondition> conditions;
    // When 0 or more: also waits until the state has played this much of its clip (1 = once
    // through; a looping clip counts on, 2 = twice through).
    double exitTime = -1;
    // Seconds of cross-fade; 0 switches at once.
    double duration = 0.25;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    // "" starts in the first state.
    std::string defaultState;
    // Checked in order; the first that holds is taken.
    std::vector<AnimatorTransition> transitions;
};

// False with `error` naming the first problem: no states, a state or parameter named twice or
// not at all, a transition to or from a state that does not exist, a condition on an unknown
// parameter, a transition with neither a condition nor an exit time (it would be taken in every
// frame), a speed or cross-fade that is not a positive number.
bool validateController(const AnimatorController& controller, std::string& error);

}  // namespace qv::anim
