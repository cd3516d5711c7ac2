// The scrolling list: a viewport that shows part of a taller content rectangle, and the
// vertical scroll position as a fraction (1 shows the top of the content, 0 its bottom). The
// content's children keep their sibling order (see VerticalLayoutGroup). Leans on RectTransform.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace qv::ui {

class ScrollRect : public Component {
public:
    // What scrolls: the parent of the list's rows.
    Ref<RectTransform> content;
    // The visible window; empty means this object's own RectTransform.
    Ref<RectTransform> viewport;

    // Read from where the content stands, so it stays true when code moves the content or
    // rows are added. Content no taller than the viewport reads 1 (its top is shown).
    float verticalNormalizedPosition() const;
    // Clamped to 0..1. Without content (or a viewport) it is reported and nothing moves.
    void setVerticalNormalizedPosition(float position);

private:
    RectTransform* view() const;
};

}  // namespace qv::ui
