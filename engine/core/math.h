// The engine's math types: GLM vectors and quaternions, with the few helpers scenes need.
// Left-handed convention of the scenes: +Y up, +Z forward, +X right.
#pragma once

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

namespace qv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (as scene editors give them).
inline Quat quatFromEulerDegrees(Vec3 deg) {
    Vec3 r = glm::radians(deg);
    Quat qy = glm::angleAxis(r.y, kUp);
    Quat qx = glm::angleAxis(r.x, kRight);
    Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

}  // namespace qv
