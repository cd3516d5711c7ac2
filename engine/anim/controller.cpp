// validateController: each rule in the order the header gives it, with the JSON path of the
// offending entry so that the author finds it in the file.
#include "engine/anim/controller.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qv::anim {
namespace {

// Walks a controller's states, parameters, default state and transitions in that order and stops
// at the first broken rule, which fail writes into the error text. States and parameters come
// first because the later checks look names up in those two lists. Passing means that each name a
// transition or condition uses has an entry, which StateMachine relies on when it turns names into
// indices. On success the error text is left untouched.
template <class T>
bool named(const std::vector<T>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const T& x) { return x.name == name; });
}

bool fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

}  // namespace

bool validateController(const AnimatorController& c, std::string& error) {
    if (c.states.empty()) return fail(error, "states: a controller needs at least one state");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < c.states.size(); ++i) {
        const AnimatorState& s = c.states[i];
        const std::string at = "states[" + std::to_string(i) + "]";
        // "*" is kept back because a transition's `from` uses it for any state, and a state of
        // that name could not be told apart from it.
        if (s.name.empty() || s.name == "*") return fail(error, at + ".name: a state needs a name (not \"*\")");
        if (!seen.insert(s.name).second) return fail(error, at + ".name: the state \"" + s.name + "\" is named twice");
        // Written as a negation so that NaN, which is not above 0, is refused as well.
        if (!(s.speed > 0 && std::isfinite(s.speed))) return fail(error, at + ".speed: must be above 0");
    }
    // Names are unique within each list only: a state and a parameter may share one.
    seen.clear();
    for (std::size_t i = 0; i < c.parameters.size(); ++i) {
        const std::string& n = c.parameters[i].name;
        const std::string at = "parameters[" + std::to_string(i) + "].name";
        if (n.empty()) return fail(error, at + ": a parameter needs a name");
        if (!seen.insert(n).second) return fail(error, at + ": the parameter \"" + n + "\" is named twice");
    }
    if (!c.defaultState.empty() && !named(c.states, c.defaultState))
        return fail(error, "defaultState: there is no state \"" + c.defaultState + "\"");
    for (std::size_t i = 0; i < c.transitions.size(); ++i) {
        const AnimatorTransition& t = c.transitions[i];
        const std::string at = "transitions[" + std::to_string(i) + "]";
        if (t.from != "*" && !named(c.states, t.from))
            return fail(error, at + ".from: there is no state \"" + t.from + "\" (\"*\" is any state)");
        if (!named(c.states, t.to)) return fail(error, at + ".to: there is no state \"" + t.to + "\"");
        for (std::size_t k = 0; k < t.conditions.size(); ++k)
            if (!named(c.parameters, t.conditions[k].parameter))
                return fail(error, at + ".conditions[" + std::to_string(k) + "].parameter: there is no parameter \"" +
                                       t.conditions[k].parameter + "\"");
        if (t.conditions.empty() && t.exitTime < 0)
            return fail(error, at + ": a transition needs a condition or an exit time, or it is taken every frame");
        if (!(t.duration >= 0 && std::isfinite(t.duration))) return fail(error, at + ".duration: must be 0 or more");
        // NaN gets past the exit time test above, since NaN < 0 is false, and is caught here.
        if (!std::isfinite(t.exitTime)) return fail(error, at + ".exitTime: must be a number");
    }
    return true;
}

}  // namespace qv::anim
