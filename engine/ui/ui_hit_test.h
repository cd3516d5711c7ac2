// Hit testing: which control a pointer at a screen point acts on. The top-most drawn object
// under the point that catches the pointer (an image, a scrolling list, or a control's own
// rectangle) decides; the control is that object's nearest control, itself or a parent. So a dialog's backdrop
// image keeps clicks from the menu beneath it, a label on a button passes its click to the
// button, and a hidden panel, absent from the drawn tree, catches nothing. Labels never catch
// the pointer, nor images that are told not to (a notice shown over the screen); an on-screen
// stick catches it in its area. Pure: it reads the drawn tree only.
// Leans on the UI tree and the UI controls.
#pragma once

#include <cstddef>

#include "engine/ui/ui_tree.h"

namespace qv::ui {

class Joystick;
class Selectable;

struct UiHit {
    // The node that caught the point; kNoNode when nothing did.
    std::size_t node = kNoNode;
    // Its nearest enabled control and nearest enabled scrolling list (either may be null).
    Selectable* control = nullptr;
    ScrollRect* scroll = nullptr;
    // The on-screen stick whose area it is, if any.
    Joystick* stick = nullptr;

    explicit operator bool() const { return node != kNoNode; }
};

UiHit hitTest(const UiTree& tree, Vec2 pixel);

// Whether a node catches the pointer at all, wherever it is.
bool catchesPointer(const UiNode& node);

// Whether a node drawn after `node` (every node, for kNoNode) covers the whole window and
// catches the pointer: a panel's backdrop over the view. The walking HUD has no such image.
bool coveredAfter(const UiTree& tree, std::size_t node);
// Whether a panel covers the view: something covers the window above the last on-screen stick
// drawn (above everything, when no stick is drawn). The keyboard and the look drag then steer
// nothing.
bool viewCovered(const UiTree& tree);

}  // namespace qv::ui
