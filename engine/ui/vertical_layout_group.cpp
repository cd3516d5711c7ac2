// Vertical layout: top-down stacking in sibling order.
#include "engine/ui/vertical_layout_group.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui_log.h"

namespace qv::ui {

void VerticalLayoutGroup::rebuild() {
    RectTransform* self =
        besideOrReport<RectTransform>(*this, "VerticalLayoutGroup", "RectTransform", reportedMissingRect_);
    if (!self) return;
    const float sideways = static_cast<float>(padding.left + padding.right);
    float y = static_cast<float>(padding.top);
    bool first = true;
    for (const auto& child : gameObject()->children()) {
        // Inactive rows take no room: a hidden row leaves no gap in the list.
        if (!child->activeSelf()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const float height = rt->canvasRect().height;
        if (!first) y += spacing;
        first = false;
        // Anchored to the top edge with a fixed height, so that the parent's own height (which
        // this may change below) does not move or stretch the row.
        rt->anchorMin.y = 1.0f;
        rt->anchorMax.y = 1.0f;
        rt->sizeDelta.y = height;
        rt->anchoredPosition.y = -y - (1.0f - rt->pivot.y) * height;
        if (childForceExpandWidth) {
            rt->anchorMin.x = 0.0f;
            rt->anchorMax.x = 1.0f;
            rt->sizeDelta.x = -sideways;
            rt->anchoredPosition.x = static_cast<float>(padding.left) - sideways * rt->pivot.x;
        }
        y += height;
    }
    if (fitHeightToChildren) self->setHeight(y + static_cast<float>(padding.bottom));
}

}  // namespace qv::ui
