// The third-person follow camera: keeps its object behind and above a target object and looks at
// it, easing towards that place so that the view does not jerk with every step of the target.
// "Behind" is behind the target's facing, or (with `followFacing` off) where the camera already
// is, as on a leash: a walker steered relative to the camera then walks a wide curve when
// steered sideways instead of spinning on the spot. A drag that feeds "Mouse X" turns the camera
// round the target by `orbitSpeed` degrees per unit.
// It moves after the frame's own updates (onLateUpdate), when the target has already moved.
// A newly given target is joined at once rather than flown to. Leans on transforms, game time
// and the input axes.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace qv {

class FollowCamera : public Component {
public:
    Ref<GameObject> target;
    float distance = 4.0f;  // behind the target, along its facing
    float height = 2.0f;    // above the target
    // The height above the target's origin (its feet) that the camera looks at: a camera above a
    // walker's head that looks at his chest sees him and the way ahead, not the floor at his feet.
    float lookHeight = 0.0f;
    // How fast the camera closes the gap, per second; 0 or less sits exactly in place each frame.
    float smoothing = 6.0f;
    bool followFacing = true;
    float orbitSpeed = 0.0f;  // degrees per unit of "Mouse X"; 0: the drag does not turn it

    // Puts the camera where it belongs behind the target now, without easing.
    void SnapToTarget();

    // Frame hooks are public: the world lists a class by the hooks it overrides.
    void onLateUpdate() override;

private:
    Vec3 placeBehind(const GameObject& t) const;
    void lookAtTarget(const GameObject& t);

    ObjectHandle followed_;  // the target of the last frame, to notice a new one
    float orbit_ = 0.0f;     // degrees turned by drags, round the place behind the target
};

}  // namespace qv
