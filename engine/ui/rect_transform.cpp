// The anchor layout rule and the walk up the hierarchy that applies it from the canvas down.
#include "engine/ui/rect_transform.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace qv::ui {

Rect rectInParent(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                  Vec2 sizeDelta) {
    const Vec2 origin{parent.x, parent.y};
    const Vec2 extent{parent.width, parent.height};
    const Vec2 spanMin = origin + extent * anchorMin;
    const Vec2 spanMax = origin + extent * anchorMax;
    const Vec2 size = (spanMax - spanMin) + sizeDelta;
    // The pivot sits at the pivot's share of the anchor span, moved by anchoredPosition; the
    // rectangle then extends from the pivot by the pivot's share of the size.
    const Vec2 pivotAt = spanMin + (spanMax - spanMin) * pivot + anchoredPosition;
    const Vec2 lower = pivotAt - size * pivot;
    return Rect{lower.x, lower.y, size.x, size.y};
}

Rect rectOf(const GameObject* object) {
    if (!object) return {};
    const GameObject* parent = object->parent();
    if (object->GetComponent<Canvas>() && !(parent && parent->GetComponentInParent<Canvas>()))
        return object->GetComponent<Canvas>()->rect();
    if (const RectTransform* rt = object->GetComponent<RectTransform>())
        return rectInParent(rectOf(parent), rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition,
                            rt->sizeDelta);
    return rectOf(parent);
}

Rect RectTransform::canvasRect() const {
    return rectOf(gameObject());
}

Rect RectTransform::parentRect() const {
    return rectOf(gameObject()->parent());
}

void RectTransform::setHeight(float height) {
    sizeDelta.y = height - parentRect().height * (anchorMax.y - anchorMin.y);
}

void RectTransform::setWidth(float width) {
    sizeDelta.x = width - parentRect().width * (anchorMax.x - anchorMin.x);
}

}  // namespace qv::ui
