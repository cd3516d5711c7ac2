// StateMachine: times, transitions and the two-clip blend.
#include "engine/anim/state_machine.h"

#include <algorithm>
#include <cmath>

namespace qv::anim {

// Holds the playing state, and the one being faded out, as an index into the controller's states
// plus the seconds played, and works out clips, weights and pose from these on demand. setBool
// only stores a value; update reads it when it tests transitions, so a change has no effect while
// a cross-fade runs. After construction, play and update both change state through enter. clips_
// and values_ run parallel to the controller's states and parameters, so those lists must keep
// their size and order while the machine lives.
StateMachine::StateMachine(std::shared_ptr<const AnimatorController> controller, ClipLookup clips)
    : controller_(std::move(controller)), lookup_(std::move(clips)), clips_(controller_->states.size()) {
    for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.value);
    const int first = controller_->defaultState.empty() ? 0 : stateIndex(controller_->defaultState);
    current_ = {std::max(first, 0), 0.0};
}

int StateMachine::stateIndex(const std::string& name) const {
    const auto& s = controller_->states;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].name == name) return int(i);
    return -1;
}

bool StateMachine::setBool(const std::string& name, bool value) {
    const auto& p = controller_->parameters;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].name == name) {
            values_[i] = value;
            return true;
        }
    return false;
}

bool StateMachine::getBool(const std::string& name, bool& value) const {
    const auto& p = controller_->parameters;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i].name == name) {
            value = values_[i];
            return true;
        }
    return false;
}

// A failed lookup leaves the slot null, so the next call asks again. The slot is mutable because
// const methods such as evaluate fill it.
const ClipPtr& StateMachine::clipOf(int state) const {
    ClipPtr& clip = clips_[state];
    const std::string& name = controller_->states[state].clip;
    if (!clip && !name.empty() && lookup_) clip = lookup_(name);
    return clip;
}

const std::string& StateMachine::currentState() const {
    return controller_->states[current_.state].name;
}

double StateMachine::normalizedTime() const {
    const ClipPtr& clip = clipOf(current_.state);
    // A state with nothing to play has played it all at once.
    if (!clip || !(clip->length() > 0)) return 1.0;
    return current_.time / clip->length();
}

bool StateMachine::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        bool v = false;
        if (!getBool(c.parameter, v) || v != c.value) return false;
    }
    return t.exitTime < 0 || normalizedTime() >= t.exitTime;
}

// There is room for one outgoing state: a fade begun during another drops the older state at once.
// previous_ must be copied before current_ is overwritten.
void StateMachine::enter(int state, double fade) {
    if (fade > 0) {
        previous_ = current_;
        fade_ = fade;
        faded_ = 0;
    } else {
        previous_ = {};
    }
    current_ = {state, 0.0};
}

bool StateMachine::play(const std::string& state, double fadeSeconds) {
    const int i = stateIndex(state);
    if (i < 0) return false;
    enter(i, fadeSeconds);
    return true;
}

void StateMachine::update(double seconds) {
    const auto& states = controller_->states;
    current_.time += seconds * states[current_.state].speed;
    if (previous_.state >= 0) {
        previous_.time += seconds * states[previous_.state].speed;
        faded_ += seconds;
        // With fade_ 0.25 and steps of 0.1, faded_ runs 0.1, 0.2, 0.3, so the third update ends
        // the fade. Transitions are tested again from the update after that.
        if (faded_ >= fade_) previous_ = {};
        return;
    }
    for (const AnimatorTransition& t : controller_->transitions) {
        const int to = stateIndex(t.to);
        // "*" skips the current state, which would otherwise restart whenever the conditions hold.
        // A transition that names the same state at both ends does restart it.
        const bool leaves = t.from == "*" ? to != current_.state : stateIndex(t.from) == current_.state;
        if (leaves && conditionsHold(t)) {
            enter(to, t.duration);
            return;
        }
    }
}

std::vector<StateMachine::Weight> StateMachine::weights() const {
    const auto& states = controller_->states;
    if (previous_.state < 0) return {{states[current_.state].name, 1.0f}};
    const float in = static_cast<float>(std::clamp(faded_ / fade_, 0.0, 1.0));
    return {{states[previous_.state].name, 1.0f - in}, {states[current_.state].name, in}};
}

void StateMachine::sample(const Playing& p, Pose& out) const {
    const ClipPtr& clip = clipOf(p.state);
    // `out` stays as it was, so in a cross-fade blend keeps the other state's values unmixed.
    if (!clip) return;
    const double length = clip->length();
    double t = p.time;
    // At 5 s, a 2 s clip is sampled at 1 s when it loops and held at 2 s when it does not.
    if (length > 0) t = controller_->states[p.state].loop ? std::fmod(t, length) : std::min(t, length);
    clip->sample(length > 0 ? t : 0.0, out);
}

void StateMachine::evaluate(Pose& out) const {
    out.clear();
    if (previous_.state < 0) {
        sample(current_, out);
        return;
    }
    Pose from, to;
    sample(previous_, from);
    sample(current_, to);
    Pose::blend(from, to, static_cast<float>(std::clamp(faded_ / fade_, 0.0, 1.0)), out);
}

std::vector<std::string> StateMachine::statesWithoutClips() const {
    std::vector<std::string> out;
    const auto& states = controller_->states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (!states[i].clip.empty() && !clipOf(int(i))) out.push_back(states[i].name);
    return out;
}

}  // namespace qv::anim
