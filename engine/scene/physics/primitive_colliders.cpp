// The simple shapes: sizes times the object's scale, checked here so that a bad size in scene
// data is named with its field rather than as a shape the service refused.
#include "engine/scene/physics/primitive_colliders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {
namespace {

Vec3 magnitude(Vec3 v) {
    return Vec3(std::abs(v.x), std::abs(v.y), std::abs(v.z));
}

bool positive(float v) {
    return std::isfinite(v) && v > 0;
}

std::string text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

}  // namespace

bool BoxCollider::shape(Vec3 scale, physics::ShapeDef& out, std::string& error) const {
    const Vec3 half = magnitude(size * scale) * 0.5f;
    out = physics::ShapeDef::box(half);
    if (positive(half.x) && positive(half.y) && positive(half.z)) return true;
    error = "its size " + text(size.x) + " x " + text(size.y) + " x " + text(size.z) + " (scaled " + text(scale.x) +
            " x " + text(scale.y) + " x " + text(scale.z) + ") is not positive in every direction";
    return false;
}

bool SphereCollider::shape(Vec3 scale, physics::ShapeDef& out, std::string& error) const {
    const Vec3 s = magnitude(scale);
    const float r = radius * std::max({s.x, s.y, s.z});
    out = physics::ShapeDef::sphere(r);
    if (positive(r)) return true;
    error = "its radius " + text(radius) + " is not positive";
    return false;
}

Quat CapsuleCollider::localRotation() const {
    // The capsule is built along Y; X and Z capsules are turned onto their axis.
    if (direction == 0) return glm::angleAxis(glm::radians(-90.0f), kForward);
    if (direction == 2) return glm::angleAxis(glm::radians(90.0f), kRight);
    return Quat(1, 0, 0, 0);
}

bool CapsuleCollider::shape(Vec3 scale, physics::ShapeDef& out, std::string& error) const {
    if (direction < 0 || direction > 2) {
        error = "its direction is " + std::to_string(direction) + "; it is 0 (X), 1 (Y) or 2 (Z)";
        return false;
    }
    const Vec3 s = magnitude(scale);
    const float along = s[direction];
    const float across = std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
    out = physics::ShapeDef::capsule(radius * across, height * along);
    if (positive(out.radius) && std::isfinite(out.height) && out.height >= 0) return true;
    error = "its radius " + text(radius) + " and height " + text(height) + " do not make a capsule";
    return false;
}

}  // namespace qv
