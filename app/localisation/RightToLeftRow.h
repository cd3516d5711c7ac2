// A row of controls that reads from the right in Arabic and Urdu: the children are laid out as
// the scene data places them for English and Indonesian, and mirrored about the middle of this
// object (positions, anchors and pivots turned round) while the UI language is written right to
// left. Applied whenever the row is shown and when the language changes while it shows, so one
// card serves every language. A child's icon turns with the row, so that an arrow that points
// back points to where reading starts, and so does a child label's alignment, so that a caption
// at the start of the line stays there, and a child slider's direction, so that a progress bar
// fills from where reading starts. Leans on the settings' UI language and the children's
// RectTransforms, icons, labels and sliders.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/icon.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace qv::app {

class RightToLeftRow : public Component {
public:
    // The children are laid out mirrored now.
    bool mirrored() const { return mirrored_; }
    // Lays the children out for the current UI language.
    void Apply();

    void onEnable() override;
    void onDisable() override;

protected:
    void onCreate() override;

private:
    struct Placed {
        Ref<ui::RectTransform> rect;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
        Ref<ui::Icon> icon;
        bool iconMirrored = false;
        Ref<ui::Text> label;
        ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
        Ref<ui::Slider> slider;
        bool sliderMirrored = false;
    };
    std::vector<Placed> authored_;  // as the data placed them, taken on creation
    Connection languageChanged_;
    bool mirrored_ = false;
};

}  // namespace qv::app
