// ScrollHint: the thumb's length and place from the list's and its window's heights.
#include "app/common/ScrollHint.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace qv::app {

void ScrollHint::onLateUpdate() {
    Refresh();
}

void ScrollHint::Refresh() {
    ui::ScrollRect* list = scroll.get();
    ui::RectTransform* track = GetComponent<ui::RectTransform>();
    // Leaves the track and thumb as they are until the list, its content and both parts exist.
    if (!list || !thumb || !track || !list->content) return;
    const ui::RectTransform* window = list->viewport ? list->viewport.get() : list->GetComponent<ui::RectTransform>();
    if (!window) return;
    const float shown = window->canvasRect().height;
    const float whole = list->content->canvasRect().height;
    // The half unit of slack keeps rounding in the layout from showing a thumb for a list that
    // fits.
    const bool more = whole > shown + 0.5f && shown > 0.0f;
    if (auto* image = GetComponent<ui::Image>()) image->setEnabled(more);
    if (thumb->gameObject()->activeSelf() != more) thumb->gameObject()->SetActive(more);
    if (!more) return;
    const float length = track->canvasRect().height;
    // The lower bound is capped at the track's length because std::clamp needs its low bound no
    // higher than its high one.
    const float size = std::clamp(length * shown / whole, std::min(minThumb, length), length);
    thumb->anchorMin = {0.5f, 1.0f};
    thumb->anchorMax = {0.5f, 1.0f};
    thumb->pivot = {0.5f, 1.0f};
    thumb->sizeDelta.y = size;
    // With a track of 400, a window of 500 and a list of 2000, the thumb is 100 long; position 1
    // puts it at 0, position 0 at -300.
    thumb->anchoredPosition.y = -(length - size) * (1.0f - list->verticalNormalizedPosition());
}

}  // namespace qv::app
