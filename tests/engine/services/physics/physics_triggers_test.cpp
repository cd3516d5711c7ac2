// Trigger volumes in the physics world: what they notice, and what happens when they go.
#include <gtest/gtest.h>

#include "tests/engine/services/physics/make_collider.h"

namespace qv::physics {
namespace {

// Moves colliders in and out of trigger volumes and checks the enter, stay and leave events the
// world reports. Volumes and walkers come from the fixture's helpers; stepPhases() advances the
// world once and returns that step's phases in order, while triggerEvents() still holds the full
// events for a closer look. Destroying a collider is the exception: its leaves come back from
// destroyCollider() itself, not from the next step.
constexpr float kStep = 0.02f;

struct Volumes : ::testing::Test {
    PhysicsWorld world;

    // The defaults give fixed geometry without user data; a collider must be Motion::Moving, or
    // sit on a body, to be noticed by the volumes in these tests.
    ColliderId make(ShapeDef shape, Vec3 at, bool trigger, Motion motion = Motion::Fixed, std::uint64_t user = 0) {
        ColliderDef d;
        d.isTrigger = trigger;
        d.motion = motion;
        d.userData = user;
        return makeCollider(world, shape, at, d);
    }
    ColliderId volume(Vec3 at, std::uint64_t user = 1) {
        // Half extents of 1, so a volume at {0, 1, 0} spans y from 0 to 2 and x from -1 to 1.
        return make(ShapeDef::box({1, 1, 1}), at, true, Motion::Fixed, user);
    }
    ColliderId walker(Vec3 at, std::uint64_t user = 2) {
        return make(ShapeDef::capsule(0.3f, 1.8f), at, false, Motion::Moving, user);
    }

    // Each call is one step, so calling it twice checks two successive steps, not the same one
    // again.
    std::vector<TriggerPhase> stepPhases() {
        world.step(kStep);
        std::vector<TriggerPhase> out;
        for (const TriggerEvent& e : world.triggerEvents()) out.push_back(e.phase);
        return out;
    }
};

using P = TriggerPhase;

TEST_F(Volumes, AWalkerEntersStaysAndLeaves) {
    const ColliderId box = volume({0, 1, 0}, 11);
    const ColliderId w = walker({5, 1, 0}, 22);
    EXPECT_TRUE(stepPhases().empty());

    world.setColliderPose(w, {0.5f, 1, 0}, {});
    // The step of entry reports a stay as well, so code that acts on stays need not treat the
    // first step apart.
    EXPECT_EQ(stepPhases(), (std::vector<P>{P::Enter, P::Stay}));
    // A copy, and the enter event, as enter comes before stay.
    const TriggerEvent e = world.triggerEvents()[0];
    EXPECT_EQ(e.trigger, box);
    EXPECT_EQ(e.other, w);
    EXPECT_EQ(e.triggerUserData, 11u);
    EXPECT_EQ(e.otherUserData, 22u);

    // Wholly inside a volume larger than itself is still inside.
    world.setColliderPose(w, {0, 1, 0}, {});
    EXPECT_EQ(stepPhases(), (std::vector<P>{P::Stay}));
    // Lifts the walker clear of the volume's top at y = 2.
    world.setColliderPose(w, {0, 3.5f, 0}, {});
    EXPECT_EQ(stepPhases(), (std::vector<P>{P::Leave}));
    EXPECT_TRUE(stepPhases().empty());
}

TEST_F(Volumes, FixedGeometryAndOtherVolumesAreNotNoticed) {
    volume({0, 1, 0});
    make(ShapeDef::box({0.2f, 0.2f, 0.2f}), {0, 1, 0}, false);  // a fixed post inside the volume
    volume({0.5f, 1, 0});                                       // an overlapping volume
    EXPECT_TRUE(stepPhases().empty());
    // A second step shows that the overlaps are not merely reported late.
    EXPECT_TRUE(stepPhases().empty());
}

TEST_F(Volumes, ADestroyedVolumeLeavesOnceAndIsNeverReportedAgain) {
    const ColliderId box = volume({0, 1, 0});
    const ColliderId w = walker({0, 1, 0});
    EXPECT_EQ(stepPhases(), (std::vector<P>{P::Enter, P::Stay}));

    const std::vector<TriggerEvent> leaves = world.destroyCollider(box);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].phase, P::Leave);
    EXPECT_EQ(leaves[0].trigger, box);
    EXPECT_EQ(leaves[0].other, w);
    EXPECT_FALSE(world.isValid(box));
    // The id is stale by now, and destroying it again yields an empty list.
    EXPECT_TRUE(world.destroyCollider(box).empty());
    EXPECT_TRUE(stepPhases().empty()) << "no late leave in the next step";

    // The walker taken out of a volume it stands in leaves that volume the same way.
    const ColliderId again = volume({0, 1, 0});
    EXPECT_EQ(stepPhases(), (std::vector<P>{P::Enter, P::Stay}));
    // The pair is found from the visitor's side too, so the leave still names the volume as its
    // trigger.
    const std::vector<TriggerEvent> walkerLeaves = world.destroyCollider(w);
    ASSERT_EQ(walkerLeaves.size(), 1u);
    EXPECT_EQ(walkerLeaves[0].trigger, again);
    EXPECT_TRUE(stepPhases().empty());
}

TEST_F(Volumes, ABodyIsNoticedByWhichOfItsCollidersTouches) {
    volume({0, 1, 0});
    BodyDef bd;
    bd.position = {4, 1, 0};
    bd.useGravity = false;
    const BodyId body = world.createBody(bd);
    // Offsets are from the body at x = 4: the spheres start at x = 3 and x = 5, both clear of the
    // volume, which ends at x = 1.
    ColliderDef near, far;
    near.shape = far.shape = ShapeDef::sphere(0.25f);
    near.body = far.body = body;
    near.position = {-1, 0, 0};
    far.position = {1, 0, 0};
    std::string error;
    const ColliderId nearId = world.createCollider(near, error);
    world.createCollider(far, error);
    EXPECT_TRUE(stepPhases().empty());

    // The near sphere is now centred at x = 1 and reaches to 0.75, while the far one is at x = 3.
    world.setBodyPose(body, {2, 1, 0}, {});  // only the near sphere reaches into the volume
    ASSERT_EQ(stepPhases(), (std::vector<P>{P::Enter, P::Stay}));
    // The event names the collider that touches, not the body or its other sphere.
    EXPECT_EQ(world.triggerEvents()[0].other, nearId);
}

}  // namespace
}  // namespace qv::physics
