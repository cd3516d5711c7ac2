// The crowd in the Haram of the gameplay scene, on its navigation mesh: walkers doing the Tawaf
// of one lap (so that many finish, leave and are replaced within the test) and walkers strolling
// between the gates. 1,000 steps with one worker thread and with two give the same walkers in
// the same places, bit for bit; those who leave are replaced by walkers coming in at a gate; and
// nobody walks into the Kaaba, Hijr Ismail or the Maqam on the way.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/services/crowd/crowd_fixtures.h"

namespace qv {
namespace {

using crowd::Activity;
using crowd::Crowd;

crowd::CrowdConfig haram(int threads) {
    crowd::CrowdConfig c;
    c.count = 2000;
    c.seed = 20261225;
    c.threads = threads;
    // One lap, and the gates brought in to the Mataf's edge, so that many finish, pray behind
    // the Maqam or go out, and are replaced within the 100 s of the test.
    c.laps = 1;
    c.tawafShare = 0.8f;
    c.bands = {{8, 16, 2}, {16, 26, 1}};
    for (glm::vec2& g : c.layout.gates) g = glm::normalize(g) * 32.0f;
    c.appearanceWeights = {3, 1};
    c.nav = crowdtest::makkaMesh();
    return c;
}

struct HaramRun {
    std::unique_ptr<Crowd> crowd;
    std::size_t tawafAtStart = 0, tawafLeast = ~std::size_t(0);
    int cameIn = 0, cameInAwayFromGates = 0, cameInSliding = 0;
    // Slots shown farther from their last place than anyone walks in a step.
    int jumped = 0;
    float deepest = 0;
};

HaramRun run(int threads, int steps) {
    HaramRun r;
    r.crowd = std::make_unique<Crowd>(haram(threads));
    Crowd& c = *r.crowd;
    const crowd::HaramLayout layout = haram(1).layout;
    const auto obstacles = layout.obstacles();
    auto tawaf = [&] { return std::size_t(std::count(c.activities().begin(), c.activities().end(), Activity::Tawaf)); };
    r.tawafAtStart = tawaf();
    std::vector<Activity> before(c.activities().begin(), c.activities().end());
    for (int k = 0; k < steps; ++k) {
        c.step();
        for (std::size_t i = 0; i < c.size(); ++i) {
            // A walker gone out is replaced in his slot by one coming in (to the Tawaf or a stroll).
            if (before[i] == Activity::Leaving && c.activities()[i] != Activity::Leaving) {
                ++r.cameIn;
                float nearest = 1e9f;
                for (glm::vec2 g : layout.gates) nearest = std::min(nearest, glm::length(c.positions()[i] - g));
                if (nearest > 3) ++r.cameInAwayFromGates;
                if (c.previousPositions()[i] != c.positions()[i]) ++r.cameInSliding;
            }
            before[i] = c.activities()[i];
            if (glm::length(c.positions()[i] - c.previousPositions()[i]) > 0.4f) ++r.jumped;
        }
        if (k % 50 == 49) {
            r.tawafLeast = std::min(r.tawafLeast, tawaf());
            r.deepest = std::max(r.deepest, crowdtest::deepestInObstacle(c.positions(), 0.25f, obstacles));
        }
    }
    return r;
}

TEST(CrowdRoutes, SameSeedSamePlacesWithOneThreadOrTwo) {
    ASSERT_TRUE(crowdtest::makkaMesh());
    const HaramRun one = run(1, 1000), two = run(2, 1000);
    ASSERT_EQ(one.crowd->size(), two.crowd->size());
    EXPECT_EQ(std::memcmp(one.crowd->positions().data(), two.crowd->positions().data(),
                          one.crowd->size() * sizeof(glm::vec2)),
              0);
    EXPECT_EQ(std::memcmp(one.crowd->velocities().data(), two.crowd->velocities().data(),
                          one.crowd->size() * sizeof(glm::vec2)),
              0);
    EXPECT_EQ(one.crowd->replaced(), two.crowd->replaced());
    EXPECT_TRUE(
        std::equal(one.crowd->appearance().begin(), one.crowd->appearance().end(), two.crowd->appearance().begin()));

    // Walkers leave after their lap and new ones come in at the gates, where they appear
    // (no slide from the last walker's place); the Tawaf does not drain meanwhile.
    const HaramRun& r = two;
    EXPECT_GT(r.crowd->replaced(), 50u);
    EXPECT_EQ(r.crowd->size(), 2000u);
    EXPECT_EQ(uint64_t(r.cameIn), r.crowd->replaced());
    EXPECT_EQ(r.cameInAwayFromGates, 0);
    EXPECT_EQ(r.cameInSliding, 0);
    // The walkers are kept in the floor's order and moved about in memory every few seconds;
    // each slot still shows the same walker from step to step.
    EXPECT_EQ(r.jumped, 0);
    EXPECT_GT(double(r.tawafLeast), 0.7 * double(r.tawafAtStart));
    // Nobody's body reaches into the Kaaba, Hijr Ismail or the Maqam by more than 5 cm.
    EXPECT_LT(r.deepest, 0.05f);
    // The mix of appearances holds: three in four of the first kind.
    const auto look = r.crowd->appearance();
    const auto first = std::count(look.begin(), look.end(), 0);
    EXPECT_NEAR(double(first) / double(look.size()), 0.75, 0.04);
    EXPECT_TRUE(std::all_of(look.begin(), look.end(), [](uint8_t a) { return a < 2; }));
}

TEST(CrowdRoutes, LapsAreCountedAtTheBlackStoneLine) {
    // A few walkers on an empty ring, 14-16 m out: a lap takes 68-101 s at 1.0-1.3 m/s, so in
    // 150 s each counts one lap to three, every one of them where he crosses the line.
    crowd::CrowdConfig c = crowdtest::bareRing(12, 14, 16);
    Crowd crowd(c);
    const glm::vec2 line = glm::normalize(c.layout.blackStone);
    std::vector<int> counted(crowd.size(), 0);
    std::vector<bool> replaced(crowd.size(), false);
    std::vector<uint8_t> laps(crowd.lapsDone().begin(), crowd.lapsDone().end());
    int offTheLine = 0;
    for (int k = 0; k < 1500; ++k) {
        crowd.step();
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            const uint8_t now = crowd.lapsDone()[i];
            if (now < laps[i]) replaced[i] = true;  // seven done: a new walker in the slot
            if (now == laps[i] + 1) {
                ++counted[i];
                const glm::vec2 p = crowd.positions()[i];
                if (glm::dot(p, line) <= 0 || std::abs(line.x * p.y - line.y * p.x) > 0.25f) ++offTheLine;
            }
            laps[i] = now;
        }
    }
    EXPECT_EQ(offTheLine, 0);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        if (replaced[i]) continue;
        EXPECT_GE(counted[i], 1) << i;
        EXPECT_LE(counted[i], 3) << i;
    }
    EXPECT_GT(crowd.replaced(), 0u) << "nobody finished seven laps though some started with six";
}

TEST(CrowdRoutes, LanesThroughThePorticoesKeepOffTheirPiers) {
    // A Tawaf out to 60 m goes through the porticoes' arches (47-53 m): walkers are placed on the
    // floor between the piers and pass them there, none inside one. Inside a pier is at least
    // 0.3 m from the mesh's floor, which stops that far short of every wall.
    crowd::CrowdConfig c;
    c.count = 3000;
    c.bands = {{44, 60, 1}};
    c.nav = crowdtest::makkaMesh();
    ASSERT_TRUE(c.nav);
    Crowd crowd(c);
    auto offTheFloor = [&] {
        int off = 0;
        for (glm::vec2 p : crowd.positions()) {
            glm::vec2 f;
            if (!c.nav->nearestFloor(p, f, 1) || glm::length(f - p) > 0.3f) ++off;
        }
        return off;
    };
    EXPECT_EQ(offTheFloor(), 0) << "placed inside a pier";
    for (int k = 0; k < 200; ++k) crowd.step();
    EXPECT_EQ(offTheFloor(), 0) << "pushed into a pier";
}

}  // namespace
}  // namespace qv
