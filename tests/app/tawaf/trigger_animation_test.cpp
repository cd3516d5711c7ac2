// The rite animations' volumes: the show button comes only in the guided Umrah, and pressing it
// without the rite steps in the scene says so in one line and does nothing else.
#include <gtest/gtest.h>

#include "app/common/ShowPanel.h"
#include "app/shell/PlayTypeManager.h"
#include "app/tawaf/TriggerAnimation.h"
#include "engine/scene/physics/primitive_colliders.h"
#include "engine/ui/button.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {
namespace {

// Calls a rite volume's enter, exit and show handlers directly, then checks the button's
// visibility and the log. The fixture links a ShowPanel to a hidden button, tags a collider Player
// and runs one frame before a test touches the volume. The play type is shared state, which the
// first test switches between its two enter and exit pairs.
class TriggerAnimationTest : public AppWorldTest {
protected:
    TriggerAnimationTest() {
        playType = spawn<app::PlayTypeManager>("PlayTypeManager");
        button = inactive("ShowButton");
        auto* b = button->AddComponent<ui::Button>();
        GameObject* show = inactive("ShowPanel");
        show->AddComponent<app::ShowPanel>()->showButton = Ref<ui::Button>(b);
        show->SetActive(true);
        GameObject* p = inactive("Pilgrim");
        p->tag = "Player";
        pilgrim = p->AddComponent<BoxCollider>();
        volume = spawn<app::TriggerAnimation>("BlackStoneTrigger");
        volume->currentAnimation = app::TriggerAnimation::AnimationType::BLACKROCK;
        frames(1);
    }
    app::PlayTypeManager* playType = nullptr;
    GameObject* button = nullptr;
    BoxCollider* pilgrim = nullptr;
    app::TriggerAnimation* volume = nullptr;
};

TEST_F(TriggerAnimationTest, TheShowButtonComesOnlyInTheUmrah) {
    playType->currentPlayType = app::PlayType::FreePlay;
    volume->onTriggerEnter(*pilgrim);
    EXPECT_FALSE(button->activeSelf());
    // Shown by hand, since entering in free play did not bring it up: without this the exit would
    // have nothing to hide and the check would prove nothing.
    button->SetActive(true);
    volume->onTriggerExit(*pilgrim);
    EXPECT_TRUE(button->activeSelf()) << "free play leaves a button shown earlier alone";

    button->SetActive(false);
    playType->currentPlayType = app::PlayType::Umraa;
    volume->onTriggerEnter(*pilgrim);
    EXPECT_TRUE(button->activeSelf());
    volume->onTriggerExit(*pilgrim);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(TriggerAnimationTest, WithoutTheRiteStepsThePressSaysSoOnce) {
    log::Capture log;
    volume->ShowAnimation1();
    // Has to be an ASSERT: with no line captured, reading lines()[0] below would run past the end.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, log::Level::Error);
    EXPECT_NE(log.lines()[0].text.find("UmraSteps"), std::string::npos);
    // The animation counts as viewed even though the press ended in an error.
    EXPECT_TRUE(volume->isViewed[1]);
}

}  // namespace
}  // namespace qv::apptest
