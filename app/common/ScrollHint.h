// The sign that a list goes on past what its window shows: a thin track beside the list (this
// component's object, with an Image) and a thumb in it, as long as the share of the list in
// view and as far down the track as the list is scrolled. A list that fits shows neither, so
// the sign appears only where there is more to see. Leans on the UI scroll rect, images and
// RectTransforms.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace qv::app {

class ScrollHint : public Component {
public:
    Ref<ui::ScrollRect> scroll;
    // A child of the track, anchored to its top.
    Ref<ui::RectTransform> thumb;
    // The shortest the thumb gets, in canvas units, so that it can always be seen.
    float minThumb = 60.0f;

    // Places the thumb for the list as it stands; run after the list has moved each frame.
    void Refresh();

    void onLateUpdate() override;
};

}  // namespace qv::app
