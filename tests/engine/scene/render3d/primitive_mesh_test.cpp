// The built-in meshes: sizes that make an object's scale its size in metres, sound geometry
// (unit normals, outward winding, closed solids), the detail they are built with, and normals
// that make round shapes look round.
#include <gtest/gtest.h>

#include "engine/assets/mesh_builder.h"
#include "engine/assets/mesh_library.h"
#include "mesh_checks.h"

using namespace qv;
using namespace qv::assets;
using namespace qv::render;
using namespace qv::render::test;

namespace {

struct PrimitiveCase {
    PrimitiveType type;
    Vec3 size;
    bool closed;
    std::size_t vertices;
    std::size_t triangles;
};

// Detail at the usual settings: 32 segments around, 16 rings on the sphere, 8 per capsule end.
const PrimitiveCase kCases[] = {
    {PrimitiveType::Box, {1, 1, 1}, true, 24, 12},
    {PrimitiveType::Plane, {1, 0, 1}, false, 4, 2},
    // Side 2 x 32, caps 2 x (1 + 32); side 64 triangles, caps 2 x 32.
    {PrimitiveType::Cylinder, {1, 1, 1}, true, 130, 128},
    // Two poles and 15 rings; fans of 32 at the poles, 14 bands of 64.
    {PrimitiveType::Sphere, {1, 1, 1}, true, 482, 960},
    // Two poles and 16 rings; fans of 32 at the poles, 15 bands of 64 (the straight part is one).
    {PrimitiveType::Capsule, {0.5f, 1, 0.5f}, true, 514, 1024},
};

}  // namespace

TEST(PrimitiveMesh, EveryShapeIsCentredSizedAndSound) {
    for (const PrimitiveCase& c : kCases) {
        SCOPED_TRACE(primitiveName(c.type));
        const Mesh m = buildPrimitive(c.type);
        EXPECT_EQ(m.name, primitiveName(c.type));
        expectWellFormed(m);
        expectNear(m.bounds.size(), c.size);
        expectNear(m.bounds.center(), {0, 0, 0});
        EXPECT_EQ(m.vertices.size(), c.vertices);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        if (c.closed) {
            expectFacesOutward(m, {0, 0, 0});
            expectClosed(m);
        }
    }
}

TEST(PrimitiveMesh, ThePlaneIsAFloorFacingUp) {
    const Mesh m = buildPlane();
    for (const MeshVertex& v : m.vertices) {
        expectNear(v.normal, kUp);
        EXPECT_EQ(v.position.y, 0.0f);
    }
    for (std::size_t t = 0; t < m.triangleCount(); ++t) EXPECT_GT(faceCross(m, t).y, 0.0f);
}

TEST(PrimitiveMesh, RoundShapesHaveSmoothNormalsAndHardEdgesStayHard) {
    // On a sphere each normal points straight out from the centre.
    for (const MeshVertex& v : buildSphere().vertices) expectNear(v.normal, glm::normalize(v.position));
    // On the capsule's straight part normals are level; on its ends they point from the end's centre.
    for (const MeshVertex& v : buildCapsule().vertices) {
        const float y = v.position.y;
        const Vec3 centre{0, y > 0.25f ? 0.25f : (y < -0.25f ? -0.25f : y), 0};
        expectNear(v.normal, glm::normalize(v.position - centre));
    }
    // The box's corners are shared by three faces, each with its own normal.
    for (const MeshVertex& v : buildBox().vertices) {
        const Vec3 a = glm::abs(v.normal);
        EXPECT_FLOAT_EQ(a.x + a.y + a.z, 1.0f);
        EXPECT_FLOAT_EQ(glm::dot(v.position, v.normal), 0.5f);
    }
}

TEST(PrimitiveMesh, DetailFollowsTheRequestAndHasAFloor) {
    struct Detail {
        Mesh mesh;
        std::size_t triangles;
    };
    const Detail cases[] = {
        {buildCylinder(6), 6 * 2 + 6 * 2},
        {buildSphere(8, 4), 8 * 2 + 2 * 16},
        {buildCapsule(8, 2), 8 * 2 + 3 * 16},
        // Below the least that still makes a solid, the least is used.
        {buildCylinder(1), 3 * 2 + 3 * 2},
        {buildSphere(0, 0), 3 * 2},
        {buildCapsule(2, 0), 3 * 2 + 1 * 6},
    };
    for (const Detail& d : cases) {
        SCOPED_TRACE(d.mesh.name + " with " + std::to_string(d.mesh.vertices.size()) + " vertices");
        EXPECT_EQ(d.mesh.triangleCount(), d.triangles);
        expectWellFormed(d.mesh);
        expectFacesOutward(d.mesh, {0, 0, 0});
        expectClosed(d.mesh);
    }
}

TEST(PrimitiveMesh, TheLibraryMakesEachShapeOnce) {
    for (const PrimitiveCase& c : kCases) {
        const auto a = builtInMesh(c.type);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a, builtInMesh(c.type));
        EXPECT_EQ(a->triangleCount(), c.triangles);
    }
}
