// Scroll rect: the vertical position from and to the content's placement in the viewport.
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/ui/ui_log.h"

namespace qv::ui {

RectTransform* ScrollRect::view() const {
    return viewport ? viewport.get() : GetComponent<RectTransform>();
}

float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* v = view();
    if (!content || !v) return 1.0f;
    const Rect c = content->canvasRect();
    const Rect w = v->canvasRect();
    const float range = c.height - w.height;
    if (range <= 0.0f) return 1.0f;
    // The content's top rises above the viewport's top as the list scrolls down.
    return std::clamp(1.0f - (c.yMax() - w.yMax()) / range, 0.0f, 1.0f);
}

void ScrollRect::setVerticalNormalizedPosition(float position) {
    if (!checkFinite(*this, "ScrollRect", "the scroll position", position)) return;
    RectTransform* v = view();
    if (!content || !v) {
        reportBadData(*this, "ScrollRect", content ? "has no viewport to scroll in" : "has no content to scroll");
        return;
    }
    const Rect c = content->canvasRect();
    const Rect w = v->canvasRect();
    const float range = std::max(0.0f, c.height - w.height);
    const float wantedTop = w.yMax() + (1.0f - std::clamp(position, 0.0f, 1.0f)) * range;
    content->anchoredPosition.y += wantedTop - c.yMax();
}

}  // namespace qv::ui
