// Test helper: one collider in a physics world, checked as it is made.
#pragma once

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"

namespace qv::physics {

inline ColliderId makeCollider(PhysicsWorld& world, ShapeDef shape, Vec3 at, ColliderDef def = {}) {
    def.shape = std::move(shape);
    def.position = at;
    std::string error;
    const ColliderId id = world.createCollider(def, error);
    EXPECT_TRUE(id) << error;
    return id;
}

}  // namespace qv::physics
