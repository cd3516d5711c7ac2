// The walker's capsule against walls, steps, ledges and overlaps.
#include "engine/physics/character_mover.h"

#include <gtest/gtest.h>

#include "tests/engine/services/physics/make_collider.h"

namespace qv::physics {
namespace {

// A floor with its top at y = 0, a tall wall whose face is the plane z = 5, a low step (0.15 m)
// and a high one (0.5 m) beyond x = 10.
struct Walking : ::testing::Test {
    PhysicsWorld world;
    CharacterShape shape{0.3f, 1.8f, {0, 0.9f, 0}};
    MoveSettings settings;
    ColliderId self;

    ColliderId fixed(Vec3 half, Vec3 at) { return makeCollider(world, ShapeDef::box(half), at); }

    void SetUp() override {
        fixed({50, 0.5f, 50}, {0, -0.5f, 0});
        fixed({20, 3, 0.5f}, {0, 3, 5.5f});
        fixed({1, 0.075f, 2}, {11, 0.075f, -10});
        fixed({1, 0.25f, 2}, {11, 0.25f, -20});
        settings.stepOffset = 0.3f;
        ColliderDef me;
        me.motion = Motion::Moving;
        self = makeCollider(world, ShapeDef::capsule(shape.radius, shape.height), shape.center, me);
        ASSERT_TRUE(self);
    }

    // Walks `motion` per frame for `frames` frames from `from`, with a little gravity.
    MoveResult walk(Vec3 from, Vec3 motion, int frames) {
        MoveResult r;
        r.position = from;
        r.grounded = true;
        for (int k = 0; k < frames; ++k) {
            r = moveCharacter(world, self, shape, r.position, motion + Vec3(0, -0.01f, 0), settings, r.grounded);
        }
        return r;
    }
};

TEST_F(Walking, StaysOnTheFloorAndWalksFreely) {
    const MoveResult r = walk({0, 0, 0}, {0.02f, 0, 0}, 100);
    EXPECT_TRUE(r.grounded);
    EXPECT_NEAR(r.position.x, 2.0f, 1e-3);
    EXPECT_NEAR(r.position.y, 0.0f, settings.skinWidth + 1e-3);
    EXPECT_EQ(r.flags & kCollidedSides, 0);
    // Its collider went with it.
    EXPECT_NEAR(world.colliderPose(self).position.x, 2.0f, 1e-3);
}

TEST_F(Walking, SlidesAlongAWallItWalksInto) {
    // Diagonally into the wall: it stops at the wall and goes on sideways.
    const MoveResult r = walk({0, 0, 3}, {0.02f, 0, 0.02f}, 200);
    EXPECT_LT(r.position.z, 5 - shape.radius + 1e-3);
    EXPECT_GT(r.position.z, 5 - shape.radius - 0.05f);
    EXPECT_GT(r.position.x, 3.5f) << "kept sliding along the wall";
    EXPECT_TRUE(r.grounded);
    // Straight at it, it never gets through however long it pushes.
    const MoveResult head = walk({0, 0, 3}, {0, 0, 0.05f}, 400);
    EXPECT_LT(head.position.z, 5 - shape.radius + 1e-3);
    EXPECT_NE(head.flags & kCollidedSides, 0);
}

TEST_F(Walking, ClimbsALowStepButNotAHighOne) {
    const MoveResult low = walk({8, 0, -10}, {0.02f, 0, 0}, 150);
    EXPECT_GT(low.position.x, 10.5f);
    EXPECT_NEAR(low.position.y, 0.15f, settings.skinWidth + 1e-2);
    EXPECT_TRUE(low.grounded);

    const MoveResult high = walk({8, 0, -20}, {0.02f, 0, 0}, 150);
    EXPECT_LT(high.position.x, 10 - shape.radius + 1e-3);
    EXPECT_NEAR(high.position.y, 0.0f, settings.skinWidth + 1e-3);

    // Off the far side of the low step, it follows the floor down.
    const MoveResult down = walk({11.5f, 0.16f, -10}, {0.02f, 0, 0}, 100);
    EXPECT_GT(down.position.x, 13);
    EXPECT_NEAR(down.position.y, 0.0f, settings.skinWidth + 1e-3);
    EXPECT_TRUE(down.grounded);
}

TEST_F(Walking, FallsWhereThereIsNoGroundAndIsPushedOutOfWalls) {
    // Beyond the floor's edge it drops, free of any ground.
    MoveResult r = moveCharacter(world, self, shape, {60, 0, 0}, {0, -0.2f, 0}, settings, false);
    EXPECT_FALSE(r.grounded);
    EXPECT_NEAR(r.position.y, -0.2f, 1e-4);
    // Put half into the wall (as a placement might), it comes out on the near side.
    r = moveCharacter(world, self, shape, {0, 0, 4.9f}, {0, -0.01f, 0}, settings, true);
    EXPECT_LT(r.position.z, 5 - shape.radius + 1e-3);
}

}  // namespace
}  // namespace qv::physics
