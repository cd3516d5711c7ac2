// Where a UI object sits: anchors, pivot, position and size relative to its parent's rectangle,
// as the scene editor sets them, and the pure layout rule that turns them into a rectangle in
// canvas units. The drawing layer reads these rectangles; the scene transform's own position is
// not used by UI objects. Leans on the scene's component model and the math types.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {
class GameObject;
}

namespace qv::ui {

// An axis-aligned rectangle in canvas units, y up: (x, y) is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool operator==(const Rect&) const = default;
};

// The rectangle of a child in `parent`. The anchors are fractions of the parent (0 = left or
// bottom edge, 1 = right or top edge); sizeDelta is what the child has beyond the span of its
// anchors; anchoredPosition places the pivot relative to the point of the anchor span that
// the pivot names. Anchors that span the parent with sizeDelta 0 fill it exactly.
Rect rectInParent(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                  Vec2 sizeDelta);

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // This object's rectangle in the units of its canvas.
    Rect canvasRect() const;
    // The rectangle this one is laid out in.
    Rect parentRect() const;

    // Sets the height (or width) the object ends up with, keeping anchors and pivot: what a
    // layout helper does to the children it stacks.
    void setHeight(float height);
    void setWidth(float width);
};

// The rectangle of any object in canvas units: a root canvas gives its reference rectangle, an
// object with a RectTransform is laid out in its parent's rectangle, any other object passes
// its parent's rectangle on. Outside every canvas it is the empty rectangle at the origin.
Rect rectOf(const GameObject* object);

}  // namespace qv::ui
