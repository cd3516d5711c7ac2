// RightToLeftRow: the authored places kept, and the mirror image of them for Arabic and Urdu.
#include "app/localisation/RightToLeftRow.h"

#include "app/localisation/Languages.h"
#include "app/state/SettingDataManeger.h"
#include "engine/scene/game_object.h"

namespace qv::app {
namespace {

// The anchor on the other side of the same row: left for right, centre for itself.
ui::TextAnchor turned(ui::TextAnchor a) {
    const int i = static_cast<int>(a);
    // The anchors count three to a row, so i - i % 3 is the row's first and 2 - i % 3 the opposite
    // column: 5 gives 3 + 0 = 3, while 4 gives 3 + 1 = 4, itself.
    return static_cast<ui::TextAnchor>(i - i % 3 + (2 - i % 3));
}

}  // namespace

void RightToLeftRow::onCreate() {
    for (const auto& child : gameObject()->children())
        if (auto* rect = child->GetComponent<ui::RectTransform>()) {
            auto* icon = child->GetComponent<ui::Icon>();
            auto* label = child->GetComponent<ui::Text>();
            auto* slider = child->GetComponent<ui::Slider>();
            // The icon, label and slider are optional; a child without one stores an empty
            // reference and a default that Apply never uses.
            authored_.push_back({Ref<ui::RectTransform>(rect), rect->anchorMin, rect->anchorMax, rect->pivot,
                                 rect->anchoredPosition, Ref<ui::Icon>(icon), icon && icon->mirrored,
                                 Ref<ui::Text>(label), label ? label->alignment : ui::TextAnchor::UpperLeft,
                                 Ref<ui::Slider>(slider), slider && slider->mirrored});
        }
}

void RightToLeftRow::onEnable() {
    // Catches up with any language change made while the row was disabled and so not connected.
    Apply();
    // The handler holds a Ref and tests it, so a signal that outlives the row does nothing.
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
    // The -1 used without settings matches neither language, so it means not mirrored.
    mirrored_ = language == static_cast<int>(Languages::Arabic) || language == static_cast<int>(Languages::Urdu);
    for (const Placed& p : authored_) {
        // Unequal works as exclusive or: an icon authored mirrored turns back to plain when the
        // row mirrors, and keeps its authored state otherwise.
        if (ui::Icon* icon = p.icon.get()) icon->mirrored = p.iconMirrored != mirrored_;
        if (ui::Text* label = p.label.get()) label->alignment = mirrored_ ? turned(p.alignment) : p.alignment;
        if (ui::Slider* slider = p.slider.get()) slider->mirrored = p.sliderMirrored != mirrored_;
        ui::RectTransform* rect = p.rect.get();
        if (!rect) continue;
        rect->anchorMin = p.anchorMin;
        rect->anchorMax = p.anchorMax;
        rect->pivot = p.pivot;
        rect->anchoredPosition = p.anchoredPosition;
        if (!mirrored_) continue;
        // Computed from the stored values, not the live ones, since anchorMin.x is overwritten
        // before anchorMax.x needs it.
        rect->anchorMin.x = 1 - p.anchorMax.x;
        rect->anchorMax.x = 1 - p.anchorMin.x;
        rect->pivot.x = 1 - p.pivot.x;
        rect->anchoredPosition.x = -p.anchoredPosition.x;
    }
}

}  // namespace qv::app
