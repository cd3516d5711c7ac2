// View and projection: GLM's left-handed forms, which look along +Z as the scenes do.
#include "engine/core/view_projection.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace qv {

glm::mat4 viewMatrix(Vec3 position, Quat rotation) {
    // The inverse of the camera's placement: undo the move, then the turn.
    return glm::mat4_cast(glm::conjugate(glm::normalize(rotation))) * glm::translate(glm::mat4(1.0f), -position);
}

Perspective usablePerspective(Perspective p) {
    if (!std::isfinite(p.fieldOfView)) p.fieldOfView = 60.0f;
    p.fieldOfView = std::clamp(p.fieldOfView, 1.0f, 179.0f);
    if (!(p.aspect > 0.0f) || !std::isfinite(p.aspect)) p.aspect = 1.0f;
    if (!(p.nearPlane >= 0.001f) || !std::isfinite(p.nearPlane)) p.nearPlane = 0.001f;
    if (!(p.farPlane > p.nearPlane * 1.001f) || !std::isfinite(p.farPlane)) p.farPlane = p.nearPlane * 1000.0f;
    return p;
}

glm::mat4 perspectiveMatrix(const Perspective& wanted) {
    const Perspective p = usablePerspective(wanted);
    return glm::perspectiveLH_NO(glm::radians(p.fieldOfView), p.aspect, p.nearPlane, p.farPlane);
}

float aspectOf(int width, int height) {
    if (width <= 0 || height <= 0) return 1.0f;
    return float(width) / float(height);
}

}  // namespace qv
