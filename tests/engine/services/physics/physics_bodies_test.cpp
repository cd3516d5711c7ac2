// Rigid bodies: gravity, rest on the floor, sleep, forces, and kinematic bodies.
#include <gtest/gtest.h>

#include "tests/engine/services/physics/make_collider.h"

namespace qv::physics {
namespace {

// Drives a PhysicsWorld in steps of 0.02 s and checks what rigid bodies do between them. The
// fixture lays a fixed floor, ball() adds a body with a sphere on it, and the tests then alternate
// commands on the body with step() or run() and read back its pose, velocity and sleep state.
// Forces and gravity show in the pose only after a step, so the order of command, step and check
// matters.
constexpr float kStep = 0.02f;

struct Bodies : ::testing::Test {
    PhysicsWorld world;

    // Box sizes are half extents: 0.5 around y = -0.5 puts the floor's top at y = 0, so a ball of
    // radius 0.5 rests at y = 0.5.
    void SetUp() override { makeCollider(world, ShapeDef::box({20, 0.5f, 20}), {0, -0.5f, 0}); }

    BodyId ball(BodyDef def) {
        const BodyId b = world.createBody(def);
        ColliderDef c;
        c.body = b;
        // The collider's position is relative to its body, so zero centres the sphere on it.
        makeCollider(world, ShapeDef::sphere(0.5f), {0, 0, 0}, c);
        return b;
    }
    void run(float seconds) {
        // Adding 0.02 in float is inexact, so the step count can be one off.
        for (float t = 0; t < seconds; t += kStep) world.step(kStep);
    }
};

TEST_F(Bodies, ABallFallsAndComesToRestOnTheFloor) {
    BodyDef d;
    d.position = {0, 3, 0};
    const BodyId b = ball(d);
    world.step(kStep);
    EXPECT_LT(world.bodyPose(b).position.y, 3.0f);
    EXPECT_TRUE(world.bodyMoved(b));
    run(3);
    EXPECT_NEAR(world.bodyPose(b).position.y, 0.5f, 0.05f);
}

TEST_F(Bodies, ASleepingBodyStaysPutUntilPushed) {
    BodyDef d;
    d.position = {0, 3, 0};
    d.startAsleep = true;
    const BodyId b = ball(d);
    run(1);
    EXPECT_TRUE(world.isSleeping(b));
    EXPECT_FLOAT_EQ(world.bodyPose(b).position.y, 3.0f);
    EXPECT_FALSE(world.bodyMoved(b));
    // Moved by hand while asleep: it goes there and sleeps on.
    world.setBodyPose(b, {1, 3, 0}, {});
    run(0.5f);
    EXPECT_TRUE(world.isSleeping(b));
    EXPECT_FLOAT_EQ(world.bodyPose(b).position.x, 1.0f);

    // At speed 5 one step covers 5 * 0.02 = 0.1, well past the 0.05 checked below.
    world.addForce(b, {0, 0, 5}, ForceMode::VelocityChange);
    EXPECT_FALSE(world.isSleeping(b));
    world.step(kStep);
    EXPECT_GT(world.bodyPose(b).position.z, 0.05f);
    world.sleep(b);
    EXPECT_TRUE(world.isSleeping(b));
    EXPECT_EQ(world.velocity(b), Vec3(0));
}

TEST_F(Bodies, ForcesByModeAndKinematicBodies) {
    struct Case {
        ForceMode mode;
        float mass;
        float speedAfterOneStep;  // from a push of 10 along +X, with no gravity
    };
    // Only Impulse and Force divide by mass, and only Acceleration and Force scale with the step:
    // Force gives 10 / 2 * 0.02 = 0.1.
    const Case cases[] = {
        {ForceMode::VelocityChange, 2, 10},
        {ForceMode::Impulse, 2, 5},
        {ForceMode::Acceleration, 2, 10 * kStep},
        {ForceMode::Force, 2, 5 * kStep},
    };
    float z = 0;
    for (const Case& c : cases) {
        BodyDef d;
        // Apart from one another: a destroyed body leaves its colliders behind, fixed.
        d.position = {0, 5, z += 3};
        d.mass = c.mass;
        d.useGravity = false;
        const BodyId b = ball(d);
        world.addForce(b, {10, 0, 0}, c.mode);
        world.step(kStep);
        EXPECT_NEAR(world.velocity(b).x, c.speedAfterOneStep, 1e-3) << int(c.mode);
        world.destroyBody(b);
    }

    BodyDef k;
    k.position = {0, 5, 0};
    k.isKinematic = true;
    const BodyId b = ball(k);
    world.addForce(b, {10, 0, 0}, ForceMode::VelocityChange);
    run(0.5f);
    EXPECT_EQ(world.bodyPose(b).position, Vec3(0, 5, 0)) << "no gravity, no forces";
    world.setBodyPose(b, {2, 5, 0}, {});
    world.step(kStep);
    EXPECT_EQ(world.bodyPose(b).position, Vec3(2, 5, 0));

    // Made dynamic again, it falls.
    k.isKinematic = false;
    world.setBodyProperties(b, k);
    run(0.5f);
    EXPECT_LT(world.bodyPose(b).position.y, 4.5f);
}

}  // namespace
}  // namespace qv::physics
