// The marker-order and heading-zone checks of the wrong way, on small scenes built in code: which
// crossings raise the alert, for how long, and what goes to the log.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/shell/PlayTypeManager.h"
#include "app/tawaf/AlertWrongWayPanel.h"
#include "app/tawaf/DetectWrongWayTwaff.h"
#include "app/tawaf/PlayerWrongWay.h"
#include "app/tawaf/Way.h"
#include "engine/scene/physics/primitive_colliders.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {
namespace {

// Raises and clears one shared wrong-way panel through two separate checks: marker order, fed by
// cross(), and heading zones, fed by CheckWay(). The fixture sets up the guided Umrah, an alert
// holding the panel, four trigger markers indexed 0 to 3 and a pilgrim carrying the order check.
// Tests call the handlers themselves instead of walking the pilgrim. The order check keeps
// currentIndex and isShowed between calls, so the table of marker orders resets both for each
// case.
class WrongWayTest : public AppWorldTest {
protected:
    WrongWayTest() {
        playType = spawn<app::PlayTypeManager>("PlayTypeManager");
        playType->currentPlayType = app::PlayType::Umraa;
        GameObject* managers = inactive("Alert");
        alert = managers->AddComponent<app::AlertWrongWayPanel>();
        panel = inactive("WrongWayPanel");
        alert->panel = Ref<GameObject>(panel);
        // Activated after the panel is set, because the alert hides that panel during startup.
        managers->SetActive(true);
        for (int i = 0; i < 4; ++i) {
            GameObject* m = inactive("Way" + std::to_string(i));
            m->tag = "Way";
            markers.push_back(m->AddComponent<BoxCollider>());
            markers.back()->isTrigger = true;
            m->AddComponent<app::Way>()->index = i;
            m->SetActive(true);
        }
        pilgrim = spawn<app::PlayerWrongWay>("Pilgrim");
        frames(1);
    }

    void cross(const std::vector<int>& order) {
        for (int i : order) pilgrim->onTriggerEnter(*markers[i]);
    }

    app::PlayTypeManager* playType = nullptr;
    app::AlertWrongWayPanel* alert = nullptr;
    GameObject* panel = nullptr;
    std::vector<BoxCollider*> markers;
    app::PlayerWrongWay* pilgrim = nullptr;
};

TEST_F(WrongWayTest, MarkersOutOfOrderRaiseTheAlertOnceAndTheNextLapIsTheRightWay) {
    struct Case {
        std::vector<int> order;
        bool alert;
    };
    // Counting starts at 0, so marker 1 is due first: {0} and the skip in {1, 3} are wrong, while
    // 0 after 3 is the wrap into the next lap.
    const Case cases[] = {
        {{1, 2, 3}, false}, {{1, 2, 3, 0, 1, 2}, false},  // on into the next lap
        {{0}, true},        {{1, 3}, true},
        {{1, 2, 1}, true},  {{1, 2, 3, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.order));
        // No time passes in this loop, so the alert's timer cannot hide the panel between cases,
        // and a leftover isShowed would hold back the next alert.
        pilgrim->currentIndex = 0;
        pilgrim->isShowed = false;
        panel->SetActive(false);
        cross(c.order);
        EXPECT_EQ(panel->activeSelf(), c.alert);
        EXPECT_EQ(pilgrim->isShowed, c.alert);
    }
}

TEST_F(WrongWayTest, TheAlertLastsThreeSecondsAndIsNotRaisedAgain) {
    panel->SetActive(true);
    runFor(0.15);
    EXPECT_FALSE(panel->activeSelf()) << "hidden a moment after the start";
    // From index 0, marker 2 skips marker 1 and raises the alert; the checks after 2.9 and 3.1
    // seconds bracket its duration.
    cross({2});
    runFor(2.9);
    EXPECT_TRUE(panel->activeSelf());
    runFor(0.2);
    EXPECT_FALSE(panel->activeSelf());
    cross({0});
    EXPECT_FALSE(panel->activeSelf()) << "shown once per visit";
}

TEST_F(WrongWayTest, FreePlayNeverShowsTheAlert) {
    playType->currentPlayType = app::PlayType::FreePlay;
    // Marker 3 straight after 0 is out of order, and the 20 degrees below lie inside Box1's range,
    // so both checks would warn in the guided Umrah.
    cross({3, 0});
    auto* zones = pilgrim->gameObject()->AddComponent<app::DetectWrongWayTwaff>();
    markers[0]->gameObject()->tag = "Box1";
    pilgrim->transform().setRotation(glm::angleAxis(glm::radians(20.0f), kUp));
    zones->CheckWay(*markers[0]);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(WrongWayTest, HeadingZonesWarnInsideTheirRangeAndLogTheHeadingOnlyWhenAskedFor) {
    auto* zones = pilgrim->gameObject()->AddComponent<app::DetectWrongWayTwaff>();
    GameObject* zone = markers[0]->gameObject();
    struct Case {
        const char* tag;
        float heading;  // degrees
        bool wrong;
    };
    // The ranges' ends: Box1 and Box3 -34.9 to 73.7, Box2 -128.3 to -23.1, Box4 -128.3 to 23.1.
    const Case cases[] = {
        {"Box1", 0, true},    {"Box1", 70, true},  {"Box1", 80, false},  {"Box1", -40, false},
        {"Box3", 120, false}, {"Box2", -60, true}, {"Box2", -10, false}, {"Box2", -140, false},
        {"Box4", 10, true},   {"Box4", 30, false}, {"Box4", -120, true}, {"Box4", 170, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.heading));
        zone->tag = c.tag;
        pilgrim->transform().setRotation(glm::angleAxis(glm::radians(c.heading), kUp));
        zones->CheckWay(*markers[0]);
        EXPECT_EQ(zones->isWrongWay, c.wrong);
        // No frame runs between cases, so a heading outside the range must clear the panel within
        // the call: Box1 at 80 follows the alert raised at 70.
        EXPECT_EQ(panel->activeSelf(), c.wrong);
    }
    // Another tag changes nothing.
    zone->tag = "Way";
    zones->CheckWay(*markers[0]);
    EXPECT_FALSE(zones->isWrongWay);

    log::Capture quiet;
    zone->tag = "Box2";
    zones->CheckWay(*markers[0]);
    EXPECT_TRUE(quiet.lines().empty()) << "the heading is a debug line";
    log::setDebugEnabled(true);
    log::Capture chatty;
    zones->CheckWay(*markers[0]);
    // Switched off before the ASSERT, which on failure leaves the test and would keep debug lines
    // on for later ones.
    log::setDebugEnabled(false);
    ASSERT_EQ(chatty.lines().size(), 2u);
    EXPECT_EQ(chatty.lines()[0].level, log::Level::Debug);
    // The heading is still 170 from the last case, and the logged number is the sine of half of
    // it, about 0.996. On that scale the ranges end at round numbers: 34.9 degrees gives 0.3 and
    // 73.7 gives 0.6.
    EXPECT_NEAR(std::stof(chatty.lines()[0].text), std::sin(glm::radians(170.0f) / 2), 1e-4);
    EXPECT_EQ(chatty.lines()[1].text, "Box2");
}

}  // namespace
}  // namespace qv::apptest
