// Rigid bodies through the scene: the body moves its object, the object moves the body, and
// sleep asked for before the body exists holds.
#include <gtest/gtest.h>

#include "engine/scene/physics/rigidbody.h"
#include "tests/engine/scene/physics/physics_fixture.h"

using namespace qv;

namespace {

struct Ball {
    GameObject* object;
    Rigidbody* body;
};

Ball ball(World& w, Vec3 at, bool sleep = false) {
    GameObject* o = w.createObject("Ball", nullptr, false);
    o->transform().localPosition = at;
    auto* rb = o->AddComponent<Rigidbody>();
    if (sleep) rb->Sleep();
    o->AddComponent<SphereCollider>();
    o->SetActive(true);
    return {o, rb};
}

TEST(Rigidbodies, ABodyFallsToTheFloorAndTakesItsObjectAlong) {
    World w;
    test::box(w, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    Ball b = ball(w, {0, 3, 0});
    for (int k = 0; k < 120; ++k) w.frame(1 / 60.0f);
    EXPECT_NEAR(b.object->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(b.body->position().y, 0.5f, 0.05f);

    // Moved by its object (a placement), the body goes there and falls again from there.
    b.object->transform().localPosition = {5, 4, 0};
    w.frame(0.02f);
    EXPECT_NEAR(b.body->position().x, 5.0f, 1e-3);
    EXPECT_LT(b.body->position().y, 4.0f);
}

TEST(Rigidbodies, SleepAskedForOnCreationHoldsUntilAPush) {
    World w;
    Ball b = ball(w, {0, 3, 0}, /*sleep=*/true);
    for (int k = 0; k < 30; ++k) w.frame(1 / 60.0f);
    EXPECT_TRUE(b.body->IsSleeping());
    EXPECT_FLOAT_EQ(b.object->transform().position().y, 3.0f);
    // Moved each step while asleep, as a free-flying camera is.
    b.body->setPosition(b.body->position() + Vec3(0, 0, 1));
    w.frame(0.02f);
    EXPECT_FLOAT_EQ(b.object->transform().position().z, 1.0f);
    EXPECT_TRUE(b.body->IsSleeping());

    b.body->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    w.frame(0.02f);
    EXPECT_FALSE(b.body->IsSleeping());
    EXPECT_GT(b.object->transform().position().z, 1.0f);
}

}  // namespace
