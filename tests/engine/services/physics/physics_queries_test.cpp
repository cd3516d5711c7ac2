// Rays and sweeps: masks, volumes, distances, normals, and where a ray starts.
#include <gtest/gtest.h>

#include "tests/engine/services/physics/make_collider.h"

namespace qv::physics {
namespace {

// A wall across +Z at z = 5 on layer 8, a volume at z = 3, a floor on layer 0, and a closed
// mesh cube around x = 20.
struct Queries : ::testing::Test {
    PhysicsWorld world;
    ColliderId wall, volume, floor, cube;

    // Takes the id from makeCollider(), which has already recorded a failure if the collider could
    // not be made.
    ColliderId make(ShapeDef shape, Vec3 at, int layer, bool trigger = false) {
        ColliderDef d;
        d.layer = layer;
        d.isTrigger = trigger;
        return makeCollider(world, shape, at, d);
    }

    void SetUp() override {
        // Half extents again: z runs from 5 to 6 and y from 0 to 4, so a ray at y = 1 meets the
        // near face at z = 5.
        wall = make(ShapeDef::box({5, 2, 0.5f}), {0, 2, 5.5f}, 8);
        // Spans z from 2.5 to 3.5, in front of the wall, so a query that wrongly counted it would
        // stop too early.
        volume = make(ShapeDef::box({5, 2, 0.5f}), {0, 2, 3}, 0, true);
        floor = make(ShapeDef::box({50, 0.5f, 50}), {0, -0.5f, 0}, 0);
        auto mesh = std::make_shared<TriangleMesh>();
        mesh->name = "cube";
        // A unit cube whose faces wind with their outward normal (cross(b - a, c - a)).
        for (int i = 0; i < 8; ++i) mesh->vertices.push_back(Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
        // Bit 0 of a vertex index picks x, bit 1 y and bit 2 z. Face {0, 4, 6, 2} is thus the side
        // at x = -1, and its cross product is (-4, 0, 0), pointing outward.
        const std::uint32_t faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                           {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
        // Splits the quad a b c d into a b c and a c d, which keeps the winding for both halves.
        for (auto& f : faces) mesh->indices.insert(mesh->indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
        cube = make(ShapeDef::fromMesh(mesh), {20, 1, 0}, 0);
    }
};

TEST_F(Queries, RaysFindTheNearestColliderWithinTheirMaskAndReach) {
    struct Case {
        const char* what;
        Vec3 origin, direction;
        float maxDistance;
        QueryFilter filter;
        bool hits;
        float distance;
        Vec3 normal;
    };
    // The filter left at its defaults sees layer 8 as well as layer 0 but passes through volumes.
    QueryFilter all, onlyDefault, withVolumes;
    onlyDefault.layerMask = 1u << 0;
    withVolumes.hitTriggers = true;
    // The second direction has length 2 yet expects 2.5, so distances are in world units and not
    // multiples of the direction. In the third case the mask drops the wall and the default filter
    // drops the volume, leaving nothing on the ray.
    const Case cases[] = {
        {"the wall, through the volume", {0, 1, 0}, {0, 0, 1}, 100, all, true, 5, {0, 0, -1}},
        {"the volume when asked for", {0, 1, 0}, {0, 0, 2}, 100, withVolumes, true, 2.5f, {0, 0, -1}},
        {"not the wall's layer", {0, 1, 0}, {0, 0, 1}, 100, onlyDefault, false, 0, {}},
        {"too short", {0, 1, 0}, {0, 0, 1}, 4.9f, all, false, 0, {}},
        {"the floor below", {0, 1, 0}, {0, -1, 0}, 10, all, true, 1, {0, 1, 0}},
        {"starting inside the wall", {0, 1, 5.5f}, {0, 0, 1}, 100, all, false, 0, {}},
        {"a mesh from outside", {15, 1, 0}, {1, 0, 0}, 100, all, true, 4, {-1, 0, 0}},
        {"a mesh from inside: one-sided", {20, 1, 0}, {1, 0, 0}, 100, all, false, 0, {}},
        {"no direction at all", {0, 1, 0}, {0, 0, 0}, 100, all, false, 0, {}},
    };
    for (const Case& c : cases) {
        Hit hit;
        const bool found = world.raycast(c.origin, c.direction, c.maxDistance, c.filter, hit);
        EXPECT_EQ(found, c.hits) << c.what;
        // Misses carry placeholder distances and normals, and normalizing the zero direction below
        // would give NaN.
        if (!found || !c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3) << c.what;
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-3) << c.what;
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0, 1e-3) << c.what;
    }
}

TEST_F(Queries, AllHitsComeNearestFirstAndNameTheirColliders) {
    QueryFilter withVolumes;
    withVolumes.hitTriggers = true;
    const std::vector<Hit> hits = world.raycastAll({0, 1, 0}, {0, 0, 1}, 100, withVolumes);
    // Stops here on a wrong count, as the lines below index both hits.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, volume);
    EXPECT_EQ(hits[1].collider, wall);
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(Queries, ASweepStopsAtTheSurfaceItMovesIntoOnly) {
    const ShapeDef ball = ShapeDef::sphere(0.5f);
    Hit hit;
    // The two points are the start and end of the ball's centre. It touches the wall at 5 - 0.5 =
    // 4.5, having passed through the volume that the default filter ignores.
    ASSERT_TRUE(world.sweep(ball, {}, {0, 1, 0}, {0, 1, 10}, {}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-2);
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    // Resting on the floor and rolling along it, or lifting off it, meets nothing.
    EXPECT_FALSE(world.sweep(ball, {}, {0, 0.5f, 0}, {0, 0.5f, -3}, {}, hit));
    EXPECT_FALSE(world.sweep(ball, {}, {0, 0.5f, 0}, {0, 2, 0}, {}, hit));
    // From the same touching start, moving down into the floor does count, so contact alone is not
    // what the two sweeps above ignore.
    EXPECT_TRUE(world.sweep(ball, {}, {0, 0.5f, 0}, {0, -1, 0}, {}, hit));
}

}  // namespace
}  // namespace qv::physics
