// Colliders whose shape cannot be made: one error line naming the collider and the reason, the
// collider left out of the world (so it stops nothing), and in again once its fields are mended.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/physics/mesh_collider.h"
#include "engine/scene/physics/physics_queries.h"
#include "engine/scene/register_types.h"
#include "tests/engine/scene/physics/physics_fixture.h"

using namespace qv;

namespace {

// Each case gets a world and a log capture of its own, so the lines counted belong to that case
// alone. The collider is added and its fields set while the object is inactive; activating it is
// what tries to make the shape.
TEST(ColliderShapes, AShapeThatCannotBeMadeIsReportedAndLeftOut) {
    registerSceneTypes();  // messages name components by their registered names
    struct Case {
        const char* what;
        std::function<Collider*(GameObject&)> add;
        const char* says;
    };
    const Case cases[] = {
        {"a flat box",
         [](GameObject& o) {
             auto* b = o.AddComponent<BoxCollider>();
             b->size = {2, 0, 2};
             return b;
         },
         "BoxCollider on /Thing has no shape: its size 2 x 0 x 2 (scaled 1 x 1 x 1) is not positive in every "
         "direction"},
        {"a capsule along no axis",
         [](GameObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             // The first value past the valid range of 0 to 2.
             c->direction = 3;
             return c;
         },
         "CapsuleCollider on /Thing has no shape: its direction is 3; it is 0 (X), 1 (Y) or 2 (Z)"},
        {"a mesh with no model", [](GameObject& o) { return o.AddComponent<MeshCollider>(); },
         "MeshCollider on /Thing has no shape: it names no model (meshPath) and its object has no MeshRenderer"},
        {"a mesh whose file is missing",
         [](GameObject& o) {
             auto* m = o.AddComponent<MeshCollider>();
             m->meshPath = "media/models/no_such_model.obj";
             return m;
         },
         "its model media/models/no_such_model.obj cannot be read"},
        {"a mesh volume",
         [](GameObject& o) {
             // Gives the collider a mesh to take from its object, so the case gets past the "names
             // no model" error and reaches the refusal of trigger meshes.
             o.AddComponent<MeshRenderer>()->mesh = PrimitiveType::Box;
             auto* m = o.AddComponent<MeshCollider>();
             m->isTrigger = true;
             return m;
         },
         "MeshCollider on /Thing cannot be made: a mesh cannot be a trigger volume"},
    };
    for (const Case& c : cases) {
        World w;
        log::Capture capture;
        GameObject* o = w.createObject("Thing", nullptr, false);
        Collider* collider = c.add(*o);
        o->SetActive(true);
        // Two frames of a step's length each: an error repeated on every step would show up as
        // extra lines in the count below.
        w.frame(0.02f);
        w.frame(0.02f);
        EXPECT_TRUE(capture.containsError(c.says)) << c.what;
        // The missing file is the one case with two lines. Wrapping the literal in std::string
        // compares the text rather than the pointers.
        EXPECT_EQ(capture.lines().size(), c.what == std::string("a mesh whose file is missing") ? 2u : 1u)
            << c.what << ": one line, not one per step";
        // An id that tests false means the collider has no place in the physics world.
        EXPECT_FALSE(collider->id()) << c.what;
        // The ray runs from z = -5 to z = 5 through the origin, where the object stands. Triggers
        // are included so that the trigger case cannot pass merely because the query skipped it.
        EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10, Physics::AllLayers, QueryTriggerInteraction::Collide))
            << c.what << " stops nothing";
    }
}

TEST(ColliderShapes, AMendedShapeComesIn) {
    World w;
    log::Capture capture;
    GameObject* o = w.createObject("Thing", nullptr, false);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {0, 0, 0};
    o->SetActive(true);
    EXPECT_FALSE(box->id());
    // Only the field is written, with the object left active: the next frame has to notice the
    // change and make the shape by itself.
    box->size = {1, 1, 1};
    w.frame(0.02f);
    EXPECT_TRUE(box->id());
    // The ray that met nothing in the cases above now hits, so the box is back in queries and does
    // not merely hold an id.
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10));
}

}  // namespace
