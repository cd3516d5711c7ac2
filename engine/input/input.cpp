// Input state: a pending feed, swapped into the frame's state at the start of each frame, so
// that a key pressed between frames reads as "went down" for exactly one frame.
#include "engine/input/input.h"

#include <cstring>

namespace qv {
namespace {
struct KeyName {
    Key key;
    const char* name;
};
constexpr KeyName kKeyNames[] = {
    {Key::Escape, "Escape"},
    {Key::Return, "Return"},
    {Key::Space, "Space"},
    {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"},
    {Key::Up, "UpArrow"},
    {Key::Down, "DownArrow"},
    {Key::Left, "LeftArrow"},
    {Key::Right, "RightArrow"},
    {Key::W, "W"},
    {Key::A, "A"},
    {Key::S, "S"},
    {Key::D, "D"},
    {Key::Q, "Q"},
    {Key::E, "E"},
    {Key::R, "R"},
    {Key::F11, "F11"},
    {Key::LeftShift, "LeftShift"},
};
}  // namespace

const char* keyName(Key k) {
    for (const KeyName& kn : kKeyNames)
        if (kn.key == k) return kn.name;
    return "?";
}

bool keyFromName(const std::string& name, Key& out) {
    for (const KeyName& kn : kKeyNames)
        if (name == kn.name) {
            out = kn.key;
            return true;
        }
    return false;
}

Input::State& Input::state() {
    static State s;
    return s;
}

void Input::pressKey(Key k) {
    state().pendingDown.insert(static_cast<int>(k));
}
void Input::releaseKey(Key k) {
    state().pendingUp.insert(static_cast<int>(k));
}
void Input::setAxis(const std::string& name, float value) {
    state().pendingAxes[name] = value;
}

void Input::beginFrame() {
    State& s = state();
    s.down.clear();
    s.up.clear();
    for (int k : s.pendingDown) {
        if (!s.held.count(k)) s.down.insert(k);
        s.held.insert(k);
    }
    for (int k : s.pendingUp) {
        // A key pressed and released between two frames still counts as down for one frame;
        // its release then shows in the next.
        if (s.down.count(k)) continue;
        if (s.held.erase(k)) s.up.insert(k);
    }
    std::unordered_set<int> carry;
    for (int k : s.pendingUp)
        if (s.down.count(k)) carry.insert(k);
    s.pendingDown.clear();
    s.pendingUp = std::move(carry);
    for (auto& [n, v] : s.pendingAxes) s.axes[n] = v;
    s.pendingAxes.clear();
}

bool Input::GetKeyDown(Key k) {
    return state().down.count(static_cast<int>(k)) > 0;
}
bool Input::GetKeyUp(Key k) {
    return state().up.count(static_cast<int>(k)) > 0;
}
bool Input::GetKey(Key k) {
    return state().held.count(static_cast<int>(k)) > 0;
}

float Input::GetAxis(const std::string& name) {
    const State& s = state();
    auto it = s.axes.find(name);
    return it == s.axes.end() ? 0.0f : it->second;
}

void Input::reset() {
    state() = State{};
}

}  // namespace qv
