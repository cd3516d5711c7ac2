// Reading OBJ text: a cube as tools write it (quads, shared normals), the mirror into the
// scenes' left-handed frame, faces without normals, relative indices and polygons; then a table
// of broken files, each refused whole with the line that is wrong.
#include <gtest/gtest.h>

#include "engine/assets/obj_loader.h"
#include "mesh_checks.h"

using namespace qv;
using namespace qv::assets;
using namespace qv::render;
using namespace qv::render::test;

namespace {

// A unit cube around (0, 0, -5) in a right-handed file: quads, counter-clockwise from outside.
constexpr const char* kCube = R"(# cube
mtllib cube.mtl
o Cube
v -0.5 -0.5 -4.5
v  0.5 -0.5 -4.5
v  0.5  0.5 -4.5
v -0.5  0.5 -4.5
v -0.5 -0.5 -5.5
v  0.5 -0.5 -5.5
v  0.5  0.5 -5.5
v -0.5  0.5 -5.5
vt 0 0
vn 0 0 1
vn 0 0 -1
vn 1 0 0
vn -1 0 0
vn 0 1 0
vn 0 -1 0
usemtl Stone
s off
f 1//1 2//1 3//1 4//1
f 6//2 5//2 8//2 7//2
f 2/1/3 6/1/3 7/1/3 3/1/3
f 5//4 1//4 4//4 8//4
f 4//5 3//5 7//5 8//5
f 5//6 6//6 2//6 1//6
)";

Mesh parsed(std::string_view text) {
    Mesh m;
    std::string error;
    EXPECT_TRUE(parseObj(text, m, error)) << error;
    return m;
}

}  // namespace

TEST(ObjLoader, ACubeFromAModellingToolArrivesMirroredAndFacingOut) {
    const Mesh m = parsed(kCube);
    expectWellFormed(m);
    // Corners that share a position and a normal share a vertex: 4 per face.
    EXPECT_EQ(m.vertices.size(), 24u);
    EXPECT_EQ(m.triangleCount(), 12u);
    // The file's -Z (its forward) is the scene's +Z.
    expectNear(m.bounds.center(), {0, 0, 5});
    expectNear(m.bounds.size(), {1, 1, 1});
    expectFacesOutward(m, {0, 0, 5});
    expectClosed(m);
}

TEST(ObjLoader, FacesWithoutNormalsGetFlatOnesAndPolygonsBecomeFans) {
    // A pentagon in the file's XY plane, seen from +Z (its front) counter-clockwise, given with
    // relative indices.
    const Mesh m = parsed(
        "v 1 0 0\nv 0.309 0.951 0\nv -0.809 0.588 0\nv -0.809 -0.588 0\nv 0.309 -0.951 0\n"
        "f -5 -4 -3 -2 -1\n");
    expectWellFormed(m);
    EXPECT_EQ(m.triangleCount(), 3u);
    // Its front faced the file's +Z, which is the scene's -Z.
    for (const MeshVertex& v : m.vertices) expectNear(v.normal, {0, 0, -1});
    for (std::size_t t = 0; t < m.triangleCount(); ++t) EXPECT_LT(faceCross(m, t).z, 0.0f);
}

TEST(ObjLoader, GivenNormalsAreMadeUnitAndZeroOnesReplaced) {
    const Mesh m = parsed("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 5\nvn 0 0 0\nf 1//1 2//1 3//2\n");
    expectWellFormed(m);
    ASSERT_EQ(m.vertices.size(), 3u);
    // The long one is shortened; the zero one falls back to the triangle's own.
    for (const MeshVertex& v : m.vertices) expectNear(v.normal, {0, 0, -1});
}

TEST(ObjLoader, BrokenFilesAreRefusedWithTheLineThatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: the face names vertex 4, but only 3 are defined above it"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "line 4: the face names vertex 0, but only 3 are defined above it"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 1 2\n", "line 4: the face names vertex -4"},
        {"f 1 2 3\nv 0 0 0\nv 1 0 0\nv 0 1 0\n", "line 1: the face names vertex 1, but only 0 are defined"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2//1 3//1\n", "line 4: the face names normal 1, but only 0"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "line 4: a face needs at least 3 corners, this one has 2"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 x 3\n", "line 4: \"x\" is not a vertex index"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 /2 3\n", "line 4: the face corner \"/2\" names no position"},
        {"v 0 0\n", "line 1: a position needs 3 numbers, this line has 2"},
        {"# fine\nv 0 0 1.5e\n", "line 2: \"1.5e\" is not a finite number"},
        {"v 0 nan 0\n", "line 1: \"nan\" is not a finite number"},
        {"v 0 0 1e39\n", "line 1: \"1e39\" is not a finite number"},
        {"vn 0 0 1 1\n", "line 1: a normal needs 3 numbers, this line has 4"},
        {"v 0 0 0\nv 1 0 0\n", "the file has no faces to draw"},
        {"", "the file has no faces to draw"},
        // A binary file read as text has nothing that reads as a face.
        {"\x7f"
         "ELF\x02\x01\x01\0\0\0",
         "the file has no faces to draw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Mesh m;
        std::string error;
        EXPECT_FALSE(parseObj(c.text, m, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(m.vertices.empty() && m.indices.empty());
    }
}

TEST(ObjLoader, CountsBeyondTheLimitsAreRefused) {
    ObjLimits limits;
    limits.maxPositions = 4;
    limits.maxNormals = 1;
    limits.maxTriangles = 2;
    limits.maxFaceCorners = 4;
    struct Case {
        const char* text;
        const char* error;
    };
    const std::string quad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
    const Case cases[] = {
        {"v 0 0 0\nv 0 0 0\nv 0 0 0\nv 0 0 0\nv 0 0 0\n", "line 5: more than 4 positions"},
        {"vn 0 0 1\nvn 0 0 1\n", "line 2: more than 1 normals"},
        {"f 1 2 3 4 1\n", "line 5: a face has 5 corners, more than the limit of 4"},
        {"f 1 2 3 4\nf 1 2 3\n", "line 6: more than 2 triangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = (std::string(c.text).rfind("v", 0) == 0 ? "" : quad) + c.text;
        Mesh m;
        std::string error;
        EXPECT_FALSE(parseObj(text, m, error, limits));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // At the limits exactly, the file reads.
    Mesh m;
    std::string error;
    EXPECT_TRUE(parseObj(quad + "vn 0 0 1\nf 1//1 2//1 3//1 4//1\n", m, error, limits)) << error;
}
