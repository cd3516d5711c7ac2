// Toggle switches: changes with and without the event, the handle's slide in game time, and
// showing a state at once as a settings panel does when it opens.
#include <vector>

#include "engine/ui/toggle_switch.h"
#include "ui_fixture.h"

namespace qv::ui::test {
namespace {

class ToggleSwitchTest : public UiTest {
protected:
    ToggleSwitchTest() {
        toggle = add<ToggleSwitch>("guideVoiceToggleControl");
        toggle->animationDuration = 0.2f;
        toggle->onValueChanged.AddListener([this](bool on) { events.push_back(on); });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(0.05f);
    }
    ToggleSwitch* toggle = nullptr;
    std::vector<bool> events;
};

TEST_F(ToggleSwitchTest, ChangesWithAndWithoutTheEvent) {
    toggle->SetIsOn(true);
    toggle->SetIsOn(true);  // no change
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_TRUE(toggle->click());
    EXPECT_TRUE(toggle->isOn);
    toggle->interactable = false;
    EXPECT_FALSE(toggle->click());
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(events, (std::vector<bool>{true, true}));
}

TEST_F(ToggleSwitchTest, TheHandleSlidesAndTurnsRoundMidWay) {
    toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(toggle->handlePosition(), 0.0f);
    frames(2);  // 0.1 s of 0.2
    EXPECT_NEAR(toggle->handlePosition(), 0.5f, 1e-4f);
    EXPECT_TRUE(toggle->animating());
    toggle->SetIsOn(false);  // back from where it is
    frames(1);
    EXPECT_NEAR(toggle->handlePosition(), 0.25f, 1e-4f);
    frames(2);
    EXPECT_FLOAT_EQ(toggle->handlePosition(), 0.0f);
    EXPECT_FALSE(toggle->animating());
}

TEST_F(ToggleSwitchTest, APanelOpeningShowsTheStoredStateAtOnceAndSilently) {
    // The settings panel writes the public flag, then shows it without the slide.
    toggle->isOn = true;
    EXPECT_FLOAT_EQ(toggle->handlePosition(), 0.0f);
    toggle->ShowStateInstantly();
    EXPECT_FLOAT_EQ(toggle->handlePosition(), 1.0f);
    EXPECT_FALSE(toggle->animating());
    EXPECT_TRUE(events.empty());

    // A switch saved on in scene data shows on when it first appears.
    GameObject* panel = world.createObject("SettingPanel", nullptr, false);
    auto* saved = world.createObject("ambientSoundToggleControl", &panel->transform())->AddComponent<ToggleSwitch>();
    saved->isOn = true;
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(saved->handlePosition(), 1.0f);
}

}  // namespace
}  // namespace qv::ui::test
