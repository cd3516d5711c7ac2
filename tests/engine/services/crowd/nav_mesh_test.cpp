// The Haram's navigation mesh: the committed file is what qorvath-navmesh makes of the
// gameplay scene today, every gate has a way to the Mataf that keeps clear of the Kaaba, and a
// damaged or foreign file is refused with a message instead of being read.
#include <gtest/gtest.h>

#include <cstring>

#include "src/navmesh/scene_geometry.h"
#include "tests/engine/services/crowd/crowd_fixtures.h"
#include "tests/engine/services/files/temp_folder.h"

namespace qv {
namespace {

const std::string kCommitted = std::string(QV_SOURCE_DIR) + "/data/navmesh/makka.nav";

TEST(NavMesh, TheCommittedMeshIsTheScenesFloorAsBuiltToday) {
    std::string error;
    auto built = navmesh::crowdMesh("scenes/Makka.json", error);
    ASSERT_TRUE(built) << error;
    testing::TempFolder dir;
    ASSERT_TRUE(built->save(dir / "makka.nav", error)) << error;
    EXPECT_EQ(testing::readBytes(dir / "makka.nav"), testing::readBytes(kCommitted))
        << "the scene's colliders changed: run qorvath-navmesh and commit data/navmesh/makka.nav";
}

TEST(NavMesh, EveryGateHasAWayToTheMatafClearOfTheKaaba) {
    auto mesh = crowdtest::makkaMesh();
    ASSERT_TRUE(mesh);
    const crowd::HaramLayout layout;
    const auto obstacles = layout.obstacles();
    std::vector<glm::vec2> corners;
    for (glm::vec2 gate : layout.gates) {
        // To the far side of the Kaaba: the way goes round it, through the porticoes' arches.
        const glm::vec2 to = -glm::normalize(gate) * 20.0f;
        ASSERT_TRUE(mesh->findPath(gate, to, corners)) << gate.x << ", " << gate.y;
        EXPECT_LT(glm::length(corners.back() - to), 0.5f);
        for (std::size_t k = 1; k < corners.size(); ++k)
            for (float t = 0; t <= 1; t += 0.05f)
                for (const crowd::Obstacle& o : obstacles)
                    EXPECT_GT(o.distance(glm::mix(corners[k - 1], corners[k], t)), 0.0f)
                        << "from the gate at " << gate.x << ", " << gate.y;
    }
    // Inside the Kaaba is no floor to send anyone to.
    glm::vec2 onFloor;
    EXPECT_FALSE(mesh->nearestFloor({0, 0}, onFloor, 1));
    EXPECT_TRUE(mesh->nearestFloor({30, 0}, onFloor, 1));
}

TEST(NavMesh, ADamagedFileIsRefusedSayingSo) {
    const std::string good = testing::readBytes(kCommitted);
    ASSERT_GT(good.size(), 1000u);
    std::string flipped = good;
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x40);
    // A file whose own header and checksum are right but whose tile is not one Detour reads:
    // the tile's magic word changed and the checksum (FNV-1a over what follows the header)
    // made to match, as a file from another version of the format would be.
    std::string foreignTile = good;
    foreignTile[24] = char(foreignTile[24] ^ 0x20);
    uint64_t sum = 1469598103934665603ull;
    for (std::size_t k = 24; k < foreignTile.size(); ++k) sum = (sum ^ uint8_t(foreignTile[k])) * 1099511628211ull;
    std::memcpy(foreignTile.data() + 16, &sum, sizeof sum);
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "not a navigation mesh file"},
        {"text", "{\"not\": \"a mesh\"}", "not a navigation mesh file"},
        {"cut short", good.substr(0, good.size() / 2), "damaged"},
        {"one byte changed", flipped, "damaged"},
        {"another format", foreignTile, "not a navigation mesh of this version"},
    };
    testing::TempFolder dir;
    for (const Case& c : cases) {
        testing::writeBytes(dir / "bad.nav", c.bytes);
        std::string error;
        EXPECT_FALSE(crowd::NavMesh::load(dir / "bad.nav", error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("bad.nav"), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(crowd::NavMesh::load(dir / "missing.nav", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace qv
