// The walking pilgrim in the real gameplay scene, steered as a user steers him: he keeps out of
// the Kaaba, Hijr Ismail's wall and Maqam Ibrahim, stays on the floor, and walks the Tawaf round
// the Kaaba from the Black Stone line, the Kaaba on his left.
#include <gtest/gtest.h>

#include <cmath>

#include "app/shell/PlayTypeManager.h"
#include "engine/scene/physics/character_controller.h"
#include "engine/scene/physics/physics_queries.h"
#include "tests/app/shell/shell_test_world.h"

namespace qv::apptest {
namespace {

constexpr float kPi = 3.14159265f;

// Watches the pilgrim after each frame: how near he came to what he must not enter, how far his
// feet strayed from the floor, and how far round the Kaaba he went (counter-clockwise positive).
class Watch : public Component {
public:
    float nearestKaaba = 1e9f;  // of the capsule's axis to the Kaaba's base, outside it (< 0 inside)
    float nearestMaqam = 1e9f;
    float lowest = 1e9f, highest = -1e9f;
    double turned = 0;
    bool inHijrWall = false;

    void onLateUpdate() override {
        const Vec3 p = transform().position();
        // The base of the Kaaba (its Shadharwan) is 11.8 x 13.7 m round the origin.
        const float dx = std::abs(p.x) - 5.9f, dz = std::abs(p.z) - 6.85f;
        const float outside = dx > 0 && dz > 0 ? std::hypot(dx, dz) : std::max(dx, dz);
        nearestKaaba = std::min(nearestKaaba, outside);
        nearestMaqam = std::min(nearestMaqam, std::hypot(p.x - 16.3f, p.z + 3.0f));
        // The wall's half ring: radii 4.25 to 5.75 round (0, 10.6) on the Kaaba's +Z side.
        const float r = std::hypot(p.x, p.z - 10.6f);
        if (p.z > 10.6f && r > 4.25f && r < 5.75f) inHijrWall = true;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        const double angle = std::atan2(double(p.z), double(p.x));
        if (seen_) turned += std::remainder(angle - last_, 2 * kPi);
        last_ = angle;
        seen_ = true;
    }

private:
    double last_ = 0;
    bool seen_ = false;
};

class MakkaWalkingTest : public ShellTest {
protected:
    MakkaWalkingTest() {
        startManagers();
        screen->SetActive(true);
        openMakka(app::PlayType::FreePlay, 0, 1);
        pilgrim = world.findByPath("/Pilgrims/TpsCharacter");
        watch = pilgrim->AddComponent<Watch>();
    }

    Vec3 at() const { return pilgrim->transform().position(); }
    // Where the Black Stone line crosses the walk-around circle.
    Vec3 onTheLine() const {
        const Vec3 stone = world.findByPath("/Haram/Kaaba/BlackStone")->transform().position();
        return glm::normalize(Vec3(stone.x, 0, stone.z)) * scenario::kTawafRadius;
    }

    GameObject* pilgrim = nullptr;
    Watch* watch = nullptr;
};

TEST_F(MakkaWalkingTest, ThePilgrimCannotWalkIntoTheKaabaHijrIsmailOrTheMaqam) {
    ASSERT_NE(pilgrim->GetComponent<CharacterController>(), nullptr);
    EXPECT_EQ(pilgrim->layer, LayerMask::NameToLayer("Character"));
    EXPECT_EQ(world.findByPath("/Haram/Kaaba/Kiswa")->layer, LayerMask::NameToLayer("Kabba"));
    struct Case {
        const char* what;
        float x, z;
    };
    // Goals inside each: the walk ends pressed against it, short of the goal.
    const Case cases[] = {
        {"the Kaaba's middle", 0, 0},
        {"behind the apex of Hijr Ismail's wall", 0, 12},
        {"the Maqam", 16.3f, -3},
    };
    for (const Case& c : cases) {
        const scenario::Result r = h.walkTo(c.x, c.z, 40);
        ASSERT_FALSE(r) << c.what;
        EXPECT_NE(r.message.find("/Pilgrims/TpsCharacter is at ("), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(" m from ("), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("after 40 s of game time"), std::string::npos) << r.message;
        ASSERT_TRUE(h.walkTo(0, 30, 120)) << "back out, from " << c.what;
    }
    EXPECT_GE(watch->nearestKaaba, 0.25f) << "the capsule kept its radius from the Kaaba's base";
    EXPECT_GE(watch->nearestMaqam, 0.75f + 0.25f);
    EXPECT_FALSE(watch->inHijrWall);
    // On the floor and the Mataf (4 cm above it), never below, never climbing anything.
    EXPECT_GE(watch->lowest, -0.01f);
    EXPECT_LE(watch->highest, 0.1f);
}

TEST_F(MakkaWalkingTest, WalkAroundWalksTheLapsFromTheBlackStoneLineWithTheKaabaOnTheLeft) {
    struct Case {
        double laps;
        bool clockwise;
        float endTurn;  // where it ends, from the line, counter-clockwise positive
    };
    const Case cases[] = {{1, false, 0}, {0.5, true, -kPi}, {0.25, false, kPi / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.laps) + (c.clockwise ? " cw" : " ccw"));
        ASSERT_TRUE(h.walkTo(0, 30, 60));
        ASSERT_TRUE(h.walkTo(onTheLine().x, onTheLine().z, 120));  // near the start, to measure from here
        const Vec3 start = at();
        watch->turned = 0;
        ASSERT_TRUE(h.walkAround(c.laps, c.clockwise));
        const float radius = std::hypot(at().x, at().z);
        EXPECT_NEAR(radius, scenario::kTawafRadius, 0.5f);
        const Vec3 line = onTheLine();
        const float end = float(std::atan2(at().z, at().x) - std::atan2(line.z, line.x));
        EXPECT_NEAR(std::remainder(end - c.endTurn, 2 * kPi), 0, 0.05f);
        // The way round: the angle walked, from a step before the line.
        const double expected = (c.clockwise ? -1 : 1) * c.laps * 2 * kPi;
        EXPECT_NEAR(watch->turned, expected, 0.25) << "walked the right way, the right distance";
        if (c.laps == 1) EXPECT_LT(glm::length(at() - start), 1.5f) << "a whole lap ends where it began";
    }
    EXPECT_LE(watch->highest, 0.1f);
}

}  // namespace
}  // namespace qv::apptest
