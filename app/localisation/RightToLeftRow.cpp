// RightToLeftRow: the authored places kept, and the mirror image of them for Arabic and Urdu.
#include "app/localisation/RightToLeftRow.h"

#include "app/localisation/Languages.h"
#include "app/state/SettingDataManeger.h"
#include "engine/scene/game_object.h"

namespace qv::app {

void RightToLeftRow::onCreate() {
    for (const auto& child : gameObject()->children())
        if (auto* rect = child->GetComponent<ui::RectTransform>())
            authored_.push_back(
                {Ref<ui::RectTransform>(rect), rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition});
}

void RightToLeftRow::onEnable() {
    Apply();
    Ref<RightToLeftRow> self(this);
    languageChanged_ = SettingDataManeger::OnChangeLanguage.connect([self] {
        if (self) self->Apply();
    });
}

void RightToLeftRow::onDisable() {
    SettingDataManeger::OnChangeLanguage.disconnect(languageChanged_);
}

void RightToLeftRow::Apply() {
    // Without the settings the row stays as authored, which every language can read.
    const int language = SettingDataManeger::instance ? SettingDataManeger::instance->Language() : -1;
    mirrored_ = language == static_cast<int>(Languages::Arabic) || language == static_cast<int>(Languages::Urdu);
    for (const Placed& p : authored_) {
        ui::RectTransform* rect = p.rect.get();
        if (!rect) continue;
        rect->anchorMin = p.anchorMin;
        rect->anchorMax = p.anchorMax;
        rect->pivot = p.pivot;
        rect->anchoredPosition = p.anchoredPosition;
        if (!mirrored_) continue;
        rect->anchorMin.x = 1 - p.anchorMax.x;
        rect->anchorMax.x = 1 - p.anchorMin.x;
        rect->pivot.x = 1 - p.pivot.x;
        rect->anchoredPosition.x = -p.anchoredPosition.x;
    }
}

}  // namespace qv::app
