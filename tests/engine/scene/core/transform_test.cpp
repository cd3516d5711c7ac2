// Transforms: world and local values through parents, directions, look-at, rotate-around,
// sibling order.
#include <gtest/gtest.h>

#include "engine/scene/world.h"

using namespace qv;

namespace {
// Compares each component on its own; the tolerance absorbs the rounding that rotations leave in
// floats.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldValuesComposeThroughParents) {
    World w;
    GameObject* p = w.createObject("P");
    GameObject* c = w.createObject("C", &p->transform());
    p->transform().localPosition = {10, 0, 0};
    p->transform().setEulerAngles({0, 90, 0});
    c->transform().localPosition = {0, 0, 1};
    // Turned 90 degrees about +Y, the parent's forward is +X.
    expectNear(p->transform().forward(), {1, 0, 0});
    // The child's local (0, 0, 1) is turned to (1, 0, 0) and added to the parent's (10, 0, 0).
    expectNear(c->transform().position(), {11, 0, 0});
    c->transform().setPosition({10, 5, 0});
    // Setting a world position solves for the local one: (10, 5, 0) less (10, 0, 0) is (0, 5, 0),
    // which lies on the turn's axis and so is unchanged by it.
    expectNear(c->transform().localPosition, {0, 5, 0});
    // Re-parenting keeps the world position unless told otherwise.
    c->transform().SetParent(nullptr);
    expectNear(c->transform().position(), {10, 5, 0});
}

TEST(Transform, LookAtAndRotateAround) {
    World w;
    Transform& t = w.createObject("T")->transform();
    // The target is a point, not a direction. Seen from the origin it lies straight behind, so
    // this is a half turn.
    t.LookAt({0, 0, -5});
    expectNear(t.forward(), {0, 0, -1});
    t.setPosition({1, 0, 0});
    // A quarter turn about +Y takes +X to -Z, at the same distance from the centre.
    t.RotateAround({0, 0, 0}, kUp, 90);
    expectNear(t.position(), {0, 0, -1});
}

TEST(Transform, SiblingIndexReadAndSet) {
    World w;
    GameObject* p = w.createObject("P");
    for (const char* n : {"A", "B", "C"}) w.createObject(n, &p->transform());
    Transform* c = p->transform().Find("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // The others move up one place and keep their order: C, A, B.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0)->gameObject()->name, "C");
    EXPECT_EQ(p->transform().GetChild(1)->gameObject()->name, "A");
    // An index past the end is clamped to the last place, 2 of three children.
    c->SetSiblingIndex(99);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
}
