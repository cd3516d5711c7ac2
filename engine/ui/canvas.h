// The root of a UI: the rectangle its objects are laid out in (the reference resolution, in
// canvas units that the drawing layer scales to the window) and the order in which canvases are
// drawn and receive clicks. Leans on the scene's component model.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace qv::ui {

inline constexpr Vec2 kReferenceResolution{1920, 1080};

class Canvas : public Component {
public:
    // Higher orders are drawn later, on top, and are hit first.
    int sortOrder = 0;

    Vec2 referenceResolution() const { return referenceResolution_; }
    // Both sides must be positive and finite; anything else is logged and changes nothing.
    void setReferenceResolution(Vec2 size);

    Rect rect() const { return Rect{0, 0, referenceResolution_.x, referenceResolution_.y}; }

private:
    Vec2 referenceResolution_ = kReferenceResolution;
};

}  // namespace qv::ui
