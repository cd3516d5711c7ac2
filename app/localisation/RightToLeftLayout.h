// A panel laid out once, from the left, that reads from the right in Arabic and Urdu: each time
// the panel is shown, its direct children take their authored places in English and Indonesian
// and the mirror image of them (anchors, pivot and position reflected across the panel's middle)
// in Arabic and Urdu. So the first answer of a quiz, the main action of a card or the way back
// sits where a reader of the language starts. Leans on the settings' UI language and the rect
// transforms of the UI.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace qv::app::AutoLocalization {

class RightToLeftLayout : public Component {
public:
    // Whether the children stand mirrored now.
    bool mirrored() const { return mirrored_; }

protected:
    void onCreate() override;
    void onEnable() override;

private:
    struct Authored {
        Ref<ui::RectTransform> rect;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
    };
    std::vector<Authored> authored_;
    bool mirrored_ = false;
};

}  // namespace qv::app::AutoLocalization
