// Moving a standing capsule through the physics world the way a walker moves: it slides along
// walls instead of stopping dead, climbs steps up to a height and walkable slopes, keeps to the
// ground when walking down steps and slopes, and is pushed back out of whatever it was put
// inside. Built on the world's sweeps and overlaps only, so it needs nothing of the physics
// library; the capsule's own collider is left out of its queries and put where it ends up.
//
// The pivot is the point the capsule stands on (the soles); `center` lifts the capsule's
// middle above it.
#pragma once

#include <cstdint>

#include "engine/physics/physics_world.h"

namespace qv::physics {

struct CharacterShape {
    float radius = 0.5f;
    float height = 2.0f;  // end to end
    Vec3 center{0, 1, 0};
};

struct MoveSettings {
    // The gap kept between the capsule and what it touches, so that the next sweep starts free.
    float skinWidth = 0.02f;
    float stepOffset = 0.3f;       // the highest step climbed without a jump
    float slopeLimitDegrees = 45;  // steeper ground is a wall
    std::uint32_t layerMask = kAllLayers;
};

enum CollisionFlags : int {
    kCollidedNone = 0,
    kCollidedSides = 1 << 0,
    kCollidedAbove = 1 << 1,
    kCollidedBelow = 1 << 2,
};

struct MoveResult {
    Vec3 position{0, 0, 0};  // the new pivot
    int flags = kCollidedNone;
    bool grounded = false;
    Vec3 groundNormal{0, 1, 0};
};

// Moves the capsule whose collider is `self` from `position` by `motion` (metres; y is the
// vertical part), and puts its collider at the result. `wasGrounded` lets it climb steps and
// follow the ground down, as a walker standing on something does.
MoveResult moveCharacter(PhysicsWorld& world, ColliderId self, const CharacterShape& shape, Vec3 position, Vec3 motion,
                         const MoveSettings& settings, bool wasGrounded);

}  // namespace qv::physics
