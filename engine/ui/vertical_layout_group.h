// The vertical layout helper: stacks the active children of its object from the top edge down,
// in sibling order, each keeping its own height, with padding and spacing; optionally stretches
// them to its width and fits its own height to the stack (the content of a scrolling list).
// It lays out again after each frame's callbacks, so rows added, removed or reordered during a
// frame are in place before drawing. Leans on RectTransform and the scene transform's sibling
// order.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace qv::ui {

// Space kept free inside the edges, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class VerticalLayoutGroup : public Component {
public:
    RectOffset padding;
    // Between two neighbouring children.
    float spacing = 0.0f;
    // Children span the width inside the padding; otherwise their horizontal placement is kept.
    bool childForceExpandWidth = true;
    // This object's height becomes the stack's height, padding included.
    bool fitHeightToChildren = false;

    // Places the children now. Needs a RectTransform on the same object (reported once).
    void rebuild();

    void onLateUpdate() override { rebuild(); }

private:
    bool reportedMissingRect_ = false;
};

}  // namespace qv::ui
