// The colliders of simple shapes, sized in the object's own units and scaled with it:
//   BoxCollider      a box of `size`, centred on `center`;
//   SphereCollider   a ball of `radius` (scaled by the object's largest scale);
//   CapsuleCollider  a capsule of `radius` and `height` (end to end) along `direction`
//                    (0 X, 1 Y, 2 Z), as a pillar, a standing figure or a rail.
#pragma once

#include "engine/scene/physics/collider.h"

namespace qv {

class BoxCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    bool shape(Vec3 scale, physics::ShapeDef& out, std::string& error) const override;
    Vec3 localCenter() const override { return center; }
};

class SphereCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    float radius = 0.5f;

    bool shape(Vec3 scale, physics::ShapeDef& out, std::string& error) const override;
    Vec3 localCenter() const override { return center; }
};

class CapsuleCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    bool shape(Vec3 scale, physics::ShapeDef& out, std::string& error) const override;
    Vec3 localCenter() const override { return center; }
    Quat localRotation() const override;
};

}  // namespace qv
