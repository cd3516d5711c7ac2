// MirroredRow: the authored places kept once, then negated or not.
#include "app/recording/MirroredRow.h"

#include "app/localisation/Languages.h"
#include "app/state/SettingDataManeger.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace qv::app {
namespace {

// Remembers each child's horizontal place once, on creation, and from then on writes either that
// place or its negation. Arrange starts from the remembered values, not the current ones, so it
// can run repeatedly without flipping a mirrored row back. It runs at each enable and, until the
// row is disabled, at each language change.
ui::RectTransform* placeOf(Transform* child) { return child->gameObject()->GetComponent<ui::RectTransform>(); }

}  // namespace

void MirroredRow::onCreate() {
    Transform& row = gameObject()->transform();
    for (std::size_t i = 0; i < row.childCount(); ++i) {
        ui::RectTransform* rect = placeOf(row.GetChild(i));
        // A child without a RectTransform still gets an entry, so that an index here stays the
        // index of the child.
        leftToRight_.push_back(rect ? rect->anchoredPosition.x : 0.0f);
    }
}

void MirroredRow::onEnable() {
    Arrange();
    Ref<MirroredRow> self(this);
    languageChanged_ = SettingDataManeger::OnChangeLanguage.connect([self] {
        if (self) self->Arrange();
    });
}

void MirroredRow::onDisable() { SettingDataManeger::OnChangeLanguage.disconnect(languageChanged_); }

void MirroredRow::Arrange() {
    const Languages language = currentUiLanguage("MirroredRow");
    const bool rightToLeft = language == Languages::Arabic || language == Languages::Urdu;
    Transform& row = gameObject()->transform();
    // Children beyond the remembered ones stay where they are. A remembered 120 becomes -120 for
    // Arabic or Urdu and 120 again afterwards.
    for (std::size_t i = 0; i < row.childCount() && i < leftToRight_.size(); ++i)
        if (ui::RectTransform* rect = placeOf(row.GetChild(i)))
            rect->anchoredPosition.x = rightToLeft ? -leftToRight_[i] : leftToRight_[i];
}

}  // namespace qv::app
