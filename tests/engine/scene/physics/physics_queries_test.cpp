// Rays and lines against the scene's colliders: layers by name and mask, volumes, what a hit
// names, and colliders that come and go with their objects.
#include <gtest/gtest.h>

#include "engine/assets/layers.h"
#include "engine/scene/physics/physics_queries.h"
#include "tests/engine/scene/physics/physics_fixture.h"

using namespace qv;

namespace {

TEST(SceneQueries, RaysAndLinesSeeWhatTheirMaskAndTriggerChoiceAllow) {
    ASSERT_TRUE(layers::registerLayer("QueryWall", 12));
    World w;
    // Along +Z from the origin: a volume at 2, a wall on "QueryWall" at 4, a post on Default at 6.
    GameObject* volume = test::box(w, "Volume", {0, 1, 2}, {4, 2, 0.5f}, true);
    GameObject* wall = test::box(w, "Wall", {0, 1, 4}, {4, 2, 0.5f});
    wall->layer = LayerMask::NameToLayer("QueryWall");
    test::box(w, "Post", {0, 1, 6}, {4, 2, 0.5f});
    w.frame(0.02f);  // the wall's layer reaches physics in the step

    const int wallOnly = LayerMask::GetMask({"QueryWall"});
    const int defaultOnly = LayerMask::GetMask({"Default"});
    EXPECT_EQ(wallOnly, 1 << 12);
    EXPECT_EQ(LayerMask::GetMask({"QueryWall", "no such layer"}), wallOnly);
    struct Case {
        const char* what;
        int mask;
        QueryTriggerInteraction triggers;
        float reach;
        const char* hit;  // "" for none
    };
    const Case cases[] = {
        {"everything", Physics::AllLayers, QueryTriggerInteraction::Ignore, 100, "Wall"},
        {"volumes too", Physics::AllLayers, QueryTriggerInteraction::Collide, 100, "Volume"},
        {"the wall's layer only", wallOnly, QueryTriggerInteraction::Ignore, 100, "Wall"},
        {"all but that layer", ~wallOnly, QueryTriggerInteraction::Ignore, 100, "Post"},
        {"Default, with volumes", defaultOnly, QueryTriggerInteraction::Collide, 100, "Volume"},
        {"short of the wall", Physics::AllLayers, QueryTriggerInteraction::Ignore, 3.7f, ""},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, c.reach, c.mask, c.triggers);
        EXPECT_EQ(found, *c.hit != 0) << c.what;
        if (!found || !*c.hit) continue;
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit) << c.what;
        EXPECT_EQ(hit.transform(), &hit.collider->gameObject()->transform()) << c.what;
        EXPECT_FLOAT_EQ(hit.normal.z, -1) << c.what;
        EXPECT_NEAR(hit.point.z, hit.collider->gameObject()->transform().position().z - 0.25f, 1e-3) << c.what;
    }

    // A line from the wall's near side to beyond the post hits the wall; a line that stops short
    // of everything hits nothing.
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({0, 1, 3}, {0, 1, 9}, hit));
    EXPECT_EQ(hit.collider->gameObject(), wall);
    EXPECT_NEAR(hit.distance, 0.75f, 1e-3);
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 1}));
    EXPECT_EQ(
        Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 100, Physics::AllLayers, QueryTriggerInteraction::Collide).size(),
        3u);

    // A collider is hit while its object is active, and where its object now is.
    wall->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, wallOnly));
    wall->SetActive(true);
    wall->transform().localPosition = {0, 1, 10};
    volume->SetActive(false);
    w.frame(0.02f);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, wallOnly));
    EXPECT_NEAR(hit.distance, 9.75f, 1e-3);
}

TEST(SceneQueries, AScaledAndTurnedObjectTakesItsColliderWithIt) {
    World w;
    GameObject* parent = w.createObject("Parent");
    parent->transform().localScale = {2, 2, 2};
    parent->transform().localRotation = glm::angleAxis(glm::radians(90.0f), kUp);
    GameObject* child = w.createObject("Child", &parent->transform(), false);
    child->transform().localPosition = {0, 0, 3};  // 6 m out along the parent's forward: +X
    child->AddComponent<BoxCollider>();
    child->SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3) << "a 2 m box centred 6 m away";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100));
}

}  // namespace
