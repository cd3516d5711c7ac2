// Loading model files by data path: a good file read once and shared, and files that cannot be
// used (unsafe path, not OBJ, missing, broken, too big), each logged in one line that names it,
// once, and drawn as nothing until the cache is cleared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/data_root.h"
#include "engine/assets/mesh_library.h"
#include "engine/core/log.h"
#include "mesh_checks.h"

using namespace qv;
using namespace qv::assets;
using namespace qv::render;
using namespace qv::render::test;

namespace {

class MeshLibraryTest : public ::testing::Test {
protected:
    // The mesh cache outlives a single test and remembers failures as well as meshes, so it is
    // emptied once the root is set: each test then reads its files afresh from this root.
    void SetUp() override {
        log::setEchoToStderr(false);
        assets::setDataRoot(std::string(QV_FIXTURES_DIR) + "/render3d");
        clearMeshCache();
    }
    void TearDown() override {
        assets::setDataRoot("");
        clearMeshCache();
    }

    // Counts error lines holding the text. A line adds 1 at most, even if the text occurs in it
    // twice, and lines of other levels add nothing.
    static int linesNaming(const log::Capture& cap, const std::string& text) {
        int n = 0;
        for (const log::Line& l : cap.lines())
            n += l.level == log::Level::Error && l.text.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace

TEST_F(MeshLibraryTest, AGoodFileIsReadOnceAndShared) {
    const auto mesh = loadMesh("media/models/tetra.obj");
    ASSERT_NE(mesh, nullptr);
    // Compares pointers, not contents: the second call must hand back the very same mesh.
    EXPECT_EQ(mesh, loadMesh("media/models/tetra.obj"));
    EXPECT_EQ(mesh->name, "media/models/tetra.obj");
    expectWellFormed(*mesh);
    EXPECT_EQ(mesh->triangleCount(), 4u);
    // Standing on its base, faces outward, whole.
    EXPECT_NEAR(mesh->bounds.min.y, 0.0f, 1e-6f);
    // The point lies inside the solid, above its base at y = 0. The check measures each face's
    // direction from it, so a point outside would fail good faces.
    expectFacesOutward(*mesh, {0, 0.375f, 0});
    expectClosed(*mesh);
}

TEST_F(MeshLibraryTest, UnusableFilesCostOneLineAndDrawNothing) {
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"media/models/broken.obj", "render3d/media/models/broken.obj: line 5: the face names vertex 4"},
        {"media/models/missing.obj", "render3d/media/models/missing.obj: the file does not exist"},
        {"media/models", "only Wavefront OBJ files (.obj) can be loaded as meshes"},
        {"media/models/tetra.fbx", "only Wavefront OBJ files (.obj) can be loaded as meshes"},
        {"../render3d/media/models/tetra.obj", "refused"},
        {"/etc/passwd.obj", "refused"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so that the counts below see this path's lines alone.
        log::Capture cap;
        // Three calls stand for three frames asking for the same mesh. The counts of 1 below hold
        // only if the first failure is remembered.
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(loadMesh(c.path), nullptr);
        const std::string head = "Mesh '" + std::string(c.path) + "' could not be loaded: ";
        EXPECT_EQ(linesNaming(cap, head), 1);
        EXPECT_EQ(linesNaming(cap, c.why), 1);
    }
}

TEST_F(MeshLibraryTest, AFileTooBigIsNotReadAndAFixedFileLoadsAfterClearing) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qv_meshes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "media");
    assets::setDataRoot(dir.string());
    {
        std::ofstream big(dir / "media/big.obj", std::ios::binary);
        // A line of 1 MiB that OBJ reads as a comment, so size is the only thing wrong with the
        // file.
        std::string line(1 << 20, '#');
        line.back() = '\n';
        // Runs while the total is still at or below the limit, so the file ends strictly above it:
        // a limit of 4 MiB would take five lines.
        for (std::size_t written = 0; written <= kMaxMeshFileBytes; written += line.size()) big << line;
    }
    log::Capture cap;
    EXPECT_EQ(loadMesh("media/big.obj"), nullptr);
    EXPECT_TRUE(cap.containsError("more than the limit of " + std::to_string(kMaxMeshFileBytes)));

    std::ofstream(dir / "media/big.obj", std::ios::trunc) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    // The file is good by now, but the remembered failure still answers for its path until the
    // cache is cleared.
    EXPECT_EQ(loadMesh("media/big.obj"), nullptr);
    clearMeshCache();
    ASSERT_NE(loadMesh("media/big.obj"), nullptr);
    EXPECT_EQ(loadMesh("media/big.obj")->triangleCount(), 1u);
    std::filesystem::remove_all(dir);
}
