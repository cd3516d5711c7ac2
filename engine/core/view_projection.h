// The matrices a camera sees the scene through, in the scenes' convention (+Y up, +Z forward,
// +X right, left-handed): the view matrix takes world points into the camera's own frame, where
// the camera looks along +Z; the perspective matrix takes those into OpenGL's clip space (x right,
// y up, depth -1 at the near plane and +1 at the far plane). Pure math, no GL.
#pragma once

#include "engine/core/math.h"

namespace qv {

struct Perspective {
    float fieldOfView = 60.0f;    // vertical, degrees
    float aspect = 16.0f / 9.0f;  // width / height of the viewport
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
};

// World to camera for a camera at `position` turned by `rotation`; scale plays no part.
glm::mat4 viewMatrix(Vec3 position, Quat rotation);

// Values a scene could hold but a projection cannot use are brought into range: the field of
// view to 1..179 degrees, a non-positive aspect to 1, the near plane to at least 0.001 and the
// far plane beyond it.
Perspective usablePerspective(Perspective p);
glm::mat4 perspectiveMatrix(const Perspective& p);

// Width over height of a viewport in pixels; 1 for a window with no area (minimised).
float aspectOf(int width, int height);

}  // namespace qv
