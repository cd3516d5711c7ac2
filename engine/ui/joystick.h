// The on-screen stick of a game held sideways: a press in its area and the drag that follows
// pull its knob from the centre, and the knob's place (-1..1 on each axis, y up, within the
// unit circle, full at `travel` canvas units) holds the virtual axes "Horizontal" and
// "Vertical", as W A S D do. The UI's pointer routing moves it and writes the axes, adding
// the keyboard's; letting go, or a panel that comes over the view, centres it.
// The drawing layer draws it (a dark disc with a light rim and a white knob, seen on pale
// marble and on dark stone alike) and leaves it out while a panel covers the view. Leans on the
// scene's component model.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/render_instances.h"

namespace qv::ui {

class Joystick : public Component {
public:
    // Canvas units: the knob's size across, and how far it travels from the centre.
    float knobSize = 150;
    float travel = 95;
    // Below this share of the travel the stick reads as centred, so a resting thumb does not creep.
    float deadZone = 0.12f;

    // The knob's place: -1..1 on each axis, y up.
    Vec2 value() const { return value_; }
    bool held() const { return held_; }
    // The pointer at `offset` canvas units from the centre (y up).
    void pull(Vec2 offset);
    void release();

    static DrawKind drawKind();
    void onEnable() override;
    void onDisable() override;

private:
    Vec2 value_{0, 0};
    bool held_ = false;
    RenderSlot drawn_;
};

}  // namespace qv::ui
