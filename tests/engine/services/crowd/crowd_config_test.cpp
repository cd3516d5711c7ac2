// The crowd's settings and facts: a config it cannot use is refused saying why; the walking
// speed model is Weidmann's; and the Haram's layout that the routes use is the gameplay
// scene's (the Kaaba, the Black Stone, Hijr Ismail and the Maqam where Makka.json has them).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/assets/mesh_library.h"
#include "tests/engine/services/crowd/crowd_fixtures.h"

namespace qv {
namespace {

using crowd::CrowdConfig;

TEST(CrowdConfig, RefusedSayingWhy) {
    struct Case {
        const char* says;
        std::function<void(CrowdConfig&)> spoil;
    };
    const Case cases[] = {
        {"count", [](CrowdConfig& c) { c.count = -1; }},
        {"thread", [](CrowdConfig& c) { c.threads = 0; }},
        {"step", [](CrowdConfig& c) { c.stepSeconds = 0; }},
        {"radius", [](CrowdConfig& c) { c.agentRadius = 0; }},
        {"speeds", [](CrowdConfig& c) { c.minSpeed = 1.4f; }},
        {"lap", [](CrowdConfig& c) { c.laps = 0; }},
        {"appearances", [](CrowdConfig& c) { c.appearanceWeights.clear(); }},
        {"weight",
         [](CrowdConfig& c) {
             c.appearanceWeights = {1, -1};
         }},
        {"band",
         [](CrowdConfig& c) {
             c.bands = {{20, 10, 1}};
         }},
        {"density map",
         [](CrowdConfig& c) {
             c.bands = {{10, 20, 0}};
         }},
    };
    for (const Case& k : cases) {
        CrowdConfig c = crowdtest::bareRing(10, 10, 20);
        k.spoil(c);
        try {
            crowd::Crowd crowd(c);
            ADD_FAILURE() << "accepted a config with a bad " << k.says;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(k.says), std::string::npos) << e.what();
        }
    }
    // None is fine too: an empty crowd steps and answers.
    crowd::Crowd empty(crowdtest::bareRing(0, 10, 20));
    empty.step();
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty.densityAt({15, 0}), 0);
    EXPECT_EQ(empty.speedFactorAt({15, 0}), 1);
}

TEST(CrowdConfig, WalkingSpeedFallsWithDensityAsWeidmannFound) {
    // v / v0 = 1 - exp(-1.913 (1/rho - 1/5.4)): his figures at 1, 2 and 3.2 per m^2.
    const std::pair<float, float> cases[] = {{0, 1}, {1, 0.790f}, {2, 0.452f}, {3.2f, 0.216f}, {5.4f, 0}, {8, 0}};
    for (auto [rho, share] : cases) EXPECT_NEAR(crowd::speedShareAtDensity(rho), share, 0.005f) << rho;
}

const nlohmann::json* findObject(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects) {
        if (o.value("name", "") == name && !o.contains("template")) return &o;
        if (o.contains("children"))
            if (const nlohmann::json* found = findObject(o["children"], name)) return found;
    }
    return nullptr;
}

TEST(CrowdConfig, TheHaramsLayoutIsTheGameplaySceneS) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/data/scenes/Makka.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const crowd::HaramLayout layout;
    auto at = [&](const char* name, const char* key) {
        const nlohmann::json* o = findObject(scene["objects"], name);
        EXPECT_TRUE(o) << name;
        return o ? glm::vec3((*o)[key][0], (*o)[key][1], (*o)[key][2]) : glm::vec3(0);
    };
    // The Kaaba's footprint is its marble base's; the Black Stone and the Maqam where placed.
    const glm::vec3 base = at("Shadharwan", "scale");
    EXPECT_NEAR(layout.kaabaHalfSize.x, base.x / 2, 1e-3f);
    EXPECT_NEAR(layout.kaabaHalfSize.y, base.z / 2, 1e-3f);
    const glm::vec3 stone = at("BlackStone", "position");
    EXPECT_NEAR(layout.blackStone.x, stone.x, 1e-3f);
    EXPECT_NEAR(layout.blackStone.y, stone.z, 1e-3f);
    const glm::vec3 maqam = at("MaqamIbrahim", "position");
    EXPECT_NEAR(layout.maqam.x, maqam.x, 1e-3f);
    EXPECT_NEAR(layout.maqam.y, maqam.z, 1e-3f);
    // Hijr Ismail as its model has it in the scene: out to the half circle, back to its ends.
    auto hijr = assets::loadMesh("media/models/hijr_ismail.obj");
    ASSERT_TRUE(hijr);
    EXPECT_NEAR(hijr->bounds.max.x, layout.hijrOuter, 1e-3f);
    EXPECT_NEAR(hijr->bounds.max.z, layout.hijrCentre.y + layout.hijrOuter, 1e-3f);
    EXPECT_NEAR(hijr->bounds.min.z, layout.hijrEndZ, 1e-3f);
}

}  // namespace
}  // namespace qv
