// The crowd in a press: 3.2 people per square metre on a 10-25 m ring round the block (the
// density of 35,000 on the Mataf's 10-60 m ring, on a ring small enough for a test), with the
// user's pilgrim standing in the stream. After 15 s to settle: bodies, the block and the
// pilgrim are not walked into, the Tawaf goes counter-clockwise, and the flow across the Black
// Stone line is what the density and the walking speed model give.
#include <gtest/gtest.h>

#include <numbers>

#include "tests/engine/services/crowd/crowd_fixtures.h"

namespace qv {
namespace {

using crowd::Crowd;

constexpr float kInner = 10, kOuter = 25, kDensity = 3.2f;
constexpr float kPi = std::numbers::pi_v<float>;
const glm::vec2 kPlayer{17.5f, 0};
constexpr float kPlayerRadius = 0.3f;

int pressCount() {
    return int(kDensity * kPi * (kOuter * kOuter - kInner * kInner));
}

// One crowd for the suite: settled, then watched for 10 s across the Black Stone line.
class CrowdPress : public ::testing::Test {
protected:
    static constexpr int kSettle = 150, kWatch = 100;
    // Radial bins of the sector round the line where the density is counted.
    static constexpr int kBins = 6;
    static constexpr float kSector = 0.25f;  // radians either side of the line

    struct Watch {
        std::unique_ptr<Crowd> crowd;
        std::vector<glm::vec2> settled;
        int netCrossings = 0;
        double binCount[kBins] = {};
        float playerOverlap = 0;
    };
    static Watch* w;

    static void SetUpTestSuite() {
        w = new Watch;
        w->crowd = std::make_unique<Crowd>(crowdtest::bareRing(pressCount(), kInner, kOuter));
        Crowd& c = *w->crowd;
        const glm::vec2 line = glm::normalize(crowdtest::bareRing(0, 0, 1).layout.blackStone);
        auto across = [&](glm::vec2 p) { return line.x * p.y - line.y * p.x; };
        for (int k = 0; k < kSettle + kWatch; ++k) {
            c.setPlayer(kPlayer, {0, 0}, kPlayerRadius);
            std::vector<glm::vec2> before(c.positions().begin(), c.positions().end());
            c.step();
            for (glm::vec2 p : c.positions())
                w->playerOverlap = std::max(w->playerOverlap, kPlayerRadius + 0.25f - glm::length(p - kPlayer));
            if (k + 1 == kSettle) w->settled.assign(c.positions().begin(), c.positions().end());
            if (k < kSettle) continue;
            const auto now = c.positions();
            for (std::size_t i = 0; i < now.size(); ++i) {
                if (glm::dot(now[i], line) <= 0) continue;  // the far side, where the angle wraps
                if (across(before[i]) < 0 && across(now[i]) >= 0) ++w->netCrossings;
                if (across(before[i]) >= 0 && across(now[i]) < 0) --w->netCrossings;
                const float r = glm::length(now[i]);
                const float off = std::atan2(across(now[i]), glm::dot(now[i], line));
                if (std::abs(off) < kSector && r >= kInner && r < kOuter)
                    w->binCount[std::min(kBins - 1, int((r - kInner) / (kOuter - kInner) * kBins))] += 1;
            }
        }
    }
    static void TearDownTestSuite() { delete w; }
};
CrowdPress::Watch* CrowdPress::w = nullptr;

TEST_F(CrowdPress, NoTwoWalkersOverlapMoreThanFiveCentimetres) {
    EXPECT_LT(crowdtest::worstOverlap(w->crowd->positions(), 0.25f), 0.05f);
}

TEST_F(CrowdPress, NobodyStandsInTheBlockOrOnTheUsersPilgrim) {
    const auto obstacles = crowdtest::bareRing(0, 0, 1).layout.obstacles();
    EXPECT_LT(crowdtest::deepestInObstacle(w->crowd->positions(), 0.25f, obstacles), 0.05f);
    EXPECT_LT(w->playerOverlap, 0.05f) << "the crowd walks into the user's pilgrim";
}

TEST_F(CrowdPress, AtLeastNinetyNinePercentGoCounterClockwise) {
    // Over the 10 s watched, the angle round the Kaaba grows (+X towards +Z).
    const auto now = w->crowd->positions();
    std::size_t forward = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const float swept =
            std::remainder(std::atan2(now[i].y, now[i].x) - std::atan2(w->settled[i].y, w->settled[i].x), 2 * kPi);
        if (swept > 0) ++forward;
    }
    EXPECT_GE(double(forward), 0.99 * double(now.size())) << forward << " of " << now.size();
}

TEST_F(CrowdPress, FlowAcrossTheBlackStoneLineFollowsDensityAndTheSpeedModel) {
    // The band: through a radial line the flow is the integral over the radius of density times
    // speed, q = sum over bins of rho_b * v(rho_b) * dr. The density rho_b is counted in the
    // sector round the line over the 10 s watched; v(rho) is the preferred speed (drawn from
    // 1.0 to 1.3 m/s) times Weidmann's share at rho, with the crowd's least share for a jam.
    // The ends of the speed range give the ends of the band; a fifth more either way leaves
    // room for the walkers' sideways steps to their lanes and the density's own noise.
    const crowd::CrowdConfig c = crowdtest::bareRing(0, kInner, kOuter);
    const float dr = (kOuter - kInner) / kBins;
    double low = 0, high = 0;
    for (int b = 0; b < kBins; ++b) {
        const float r = kInner + (float(b) + 0.5f) * dr;
        const double rho = w->binCount[b] / kWatch / (2 * kSector * r * dr);
        const double share = std::max(0.06f, crowd::speedShareAtDensity(float(rho)));
        low += rho * c.minSpeed * share * dr;
        high += rho * c.maxSpeed * share * dr;
    }
    const double flow = w->netCrossings / (kWatch * c.stepSeconds);
    EXPECT_GE(flow, 0.8 * low);
    EXPECT_LE(flow, 1.2 * high);
    // And the press is the one asked for: the density at the line is about 3.2 per m^2.
    double counted = 0, area = 0;
    for (int b = 0; b < kBins; ++b)
        counted += w->binCount[b] / kWatch, area += 2 * kSector * (kInner + (b + 0.5f) * dr) * dr;
    EXPECT_NEAR(counted / area, kDensity, 0.5);
    EXPECT_NEAR(w->crowd->densityAt({18, -14}), kDensity, 1.0);
}

}  // namespace
}  // namespace qv
