// The Tawaf's scene content in the real gameplay scene: walked the right way round in the guided
// Umrah, no detector ever raises the alert; the guide arrow points at the waypoint after the last
// one reached, and keeps its offset from the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "app/shell/CameraManagers.h"
#include "app/shell/PlayTypeManager.h"
#include "app/tawaf/AlertWrongWayPanel.h"
#include "app/tawaf/DetectCounterTwaf.h"
#include "app/tawaf/DetectWrongWay.h"
#include "app/tawaf/WayPointManager.h"
#include "tests/app/shell/shell_test_world.h"

namespace qv::apptest {
namespace {

// Reads the alert at the start of each frame, after every detector had its say in the last one,
// from when the pilgrim is under way on the lap: past the Black Stone line, facing along the
// circle counter-clockwise (the walk to the start may step back and turn round first).
class AlertWatch : public Component {
public:
    Ref<GameObject> panel;
    float line = 0;  // the Black Stone line's angle round the Kaaba
    bool underWay = false;
    int framesShown = 0;
    void onUpdate() override {
        const Vec3 p = transform().position();
        const float past = std::remainder(std::atan2(p.z, p.x) - line, 2 * glm::pi<float>());
        const Vec3 along = glm::normalize(Vec3(-p.z, 0, p.x));
        if (past > glm::radians(3.0f) && past < glm::radians(10.0f) && glm::dot(transform().forward(), along) > 0.95f)
            underWay = true;
        if (underWay && panel && panel->activeSelf()) ++framesShown;
    }
};

class MakkaTawafTest : public ShellTest {
protected:
    MakkaTawafTest() {
        startManagers();
        screen->SetActive(true);
        openMakka(app::PlayType::Umraa, 0, 1);
        pilgrim = world.findByPath("/Pilgrims/TpsCharacter");
    }
    GameObject* pilgrim = nullptr;
};

TEST_F(MakkaTawafTest, WalkedTheRightWayRoundNoDetectorRaisesTheAlert) {
    // The facing check is off in the scene, since it judges wherever the pilgrim is (at the
    // gate, at the Maqam); its waypoints are turned to agree with the other two all the same.
    pilgrim->GetComponent<app::DetectWrongWay>()->setEnabled(true);
    auto* watch = pilgrim->AddComponent<AlertWatch>();
    watch->panel = app::AlertWrongWayPanel::instance->panel;
    const Vec3 stone = world.findByPath("/Haram/Kaaba/BlackStone")->transform().position();
    watch->line = std::atan2(stone.z, stone.x);
    ASSERT_TRUE(h.walkAround(1));
    EXPECT_TRUE(watch->underWay);
    EXPECT_EQ(watch->framesShown, 0);
    EXPECT_EQ(pilgrim->GetComponent<app::DetectCounterTwaf>()->count, 1);
    // And the wrong way round it says so at once.
    ASSERT_TRUE(h.walkAround(0.1, true));
    EXPECT_TRUE(pilgrim->GetComponent<app::DetectWrongWay>()->isWrongWay);
}

TEST_F(MakkaTawafTest, TheArrowPointsAtTheWaypointAfterTheLastReached) {
    GameObject* arrow = world.findByPath("/Haram/Arrows/GuideArrow");
    ASSERT_TRUE(arrow && arrow->activeInHierarchy()) << "the arrows show in the guided Umrah";
    app::WayPointManager& ring = *app::WayPointManager::instance;
    GameObject* camera = app::CameraManagers::instance->TpsCamera.get();
    struct Case {
        int reached;
        int target;
    };
    const Case cases[] = {{0, 1}, {4, 5}, {11, 0}};  // after the last, the first
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        ring.IncremnetIndex(c.reached);
        ASSERT_EQ(ring.currentIndex, c.target);
        frames(1);
        const Vec3 from = arrow->transform().position();
        const Vec3 to = ring.wayPoints[c.target]->transform().position();
        EXPECT_GT(glm::dot(arrow->transform().forward(), glm::normalize(to - from)), 0.999f);
        const Vec3 offset = from - camera->transform().position();
        EXPECT_LT(glm::length(offset - Vec3(0, -0.9f, 0)), 1e-3f) << "world axes, not turned with the camera";
    }
    // Walking onto a waypoint moves the target on.
    const Vec3 third = ring.wayPoints[3]->transform().position();
    ASSERT_TRUE(h.walkAround(0.05));
    ASSERT_TRUE(h.walkTo(third.x, third.z, 120));
    EXPECT_EQ(ring.currentIndex, 4);
}

}  // namespace
}  // namespace qv::apptest
