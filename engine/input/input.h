// Input as the frame sees it: keys that went down or up this frame, keys held, and the virtual
// axes "Horizontal", "Vertical", "Mouse X" and "Mouse Y". A backend (or a test, or a
// scenario) feeds it between frames; the frame's first phase turns the feed into this frame's
// state. Escape is the phone's back button.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace qv {

enum class Key {
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Q,
    E,
    R,
    F11,
    LeftShift,
};

const char* keyName(Key k);
bool keyFromName(const std::string& name, Key& out);

class Input {
public:
    // Feed (backends and tests), applied at the next beginFrame.
    static void pressKey(Key k);
    static void releaseKey(Key k);
    // Holds an axis at a value until it is set again (0 releases it).
    static void setAxis(const std::string& name, float value);

    // Phase 1 of the frame.
    static void beginFrame();

    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    static bool GetKey(Key k);
    static float GetAxis(const std::string& name);

    static void reset();

private:
    struct State {
        std::unordered_set<int> held, down, up;
        std::unordered_set<int> pendingDown, pendingUp;
        std::unordered_map<std::string, float> axes, pendingAxes;
    };
    static State& state();
};

}  // namespace qv
