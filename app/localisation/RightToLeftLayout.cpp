// RightToLeftLayout: the authored places kept, and mirrored by the UI language.
#include "app/localisation/RightToLeftLayout.h"

#include "app/localisation/Languages.h"
#include "engine/scene/game_object.h"

namespace qv::app::AutoLocalization {

// The direct children's places are recorded once, on creation, and each showing writes them back
// before mirroring, so repeated showings never mirror an already mirrored place. Children added
// later are not moved.
void RightToLeftLayout::onCreate() {
    for (const auto& child : gameObject()->children())
        if (auto* rect = child->GetComponent<ui::RectTransform>())
            authored_.push_back(
                {Ref<ui::RectTransform>(rect), rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition});
}

void RightToLeftLayout::onEnable() {
    const Languages language = currentUiLanguage("RightToLeftLayout");
    mirrored_ = language == Languages::Arabic || language == Languages::Urdu;
    for (const Authored& a : authored_) {
        ui::RectTransform* rect = a.rect.get();
        if (!rect) continue;
        rect->anchorMin = a.anchorMin;
        rect->anchorMax = a.anchorMax;
        rect->pivot = a.pivot;
        rect->anchoredPosition = a.anchoredPosition;
        if (!mirrored_) continue;
        // Reflection reverses order, so the new minimum comes from the old maximum: anchors 0.1 to
        // 0.4 become 0.6 to 0.9. Taking each from its own side would leave min above max.
        rect->anchorMin.x = 1.0f - a.anchorMax.x;
        rect->anchorMax.x = 1.0f - a.anchorMin.x;
        rect->pivot.x = 1.0f - a.pivot.x;
        rect->anchoredPosition.x = -a.anchoredPosition.x;
    }
}

}  // namespace qv::app::AutoLocalization
