// The settings panel: the switches show the settings at each opening, each button flips its
// setting (leaving values other than 0 and 1 alone), the guide voice switch stops and mutes a
// playing clip, the ambient switch mutes the scene's sources, and nothing reaches the store
// before the panel closes. The back button closes the panel in both scenes.
#include <gtest/gtest.h>

#include "app/common/GameConstant.h"
#include "app/guidance/GamePlaySounds.h"
#include "app/state/panels/SettingPanel.h"
#include "tests/app/guidance/guide_voice_setup.h"
#include "tests/app/state/main_scene_test_world.h"

namespace qv::apptest {
namespace {

using app::GameConstant;
using app::SettingData;
using U = app::UIMainMenueReferene;

// Drives a settings panel through the test harness and compares three views of each setting: the
// value in memory, the switch on the panel and the number in the store. The fixture builds the
// content under the registry's holder object and wires its buttons and switches by hand. Tests
// show the holder with open(), click with press() and leave with the back button, the point where
// memory reaches the store. The voice and ambient tests add their own sound objects.
class SettingPanelTest : public MainSceneTest {
protected:
    SettingPanelTest() {
        audioFollowsFrames(world);
        // In the scene the panel sits on a child of the object that the settings button shows.
        GameObject* content = world.createObject("Content", &slot(&U::SettingPanel)->transform());
        panel = content->AddComponent<app::SettingPanel>();
        // The child names double as the last part of the paths that press() clicks, so renaming
        // one here breaks the tests that press it.
        panel->backButton = child<ui::Button>(content, "back");
        panel->guideVoiceButton = child<ui::Button>(content, "guideVoice");
        panel->instructionsButton = child<ui::Button>(content, "instructions");
        panel->ambientSoundButton = child<ui::Button>(content, "ambientSound");
        panel->guideVoiceToggleControl = child<ui::ToggleSwitch>(content, "guideVoiceSwitch");
        panel->instructionsToggleControl = child<ui::ToggleSwitch>(content, "instructionsSwitch");
        panel->ambientSoundToggleControl = child<ui::ToggleSwitch>(content, "ambientSoundSwitch");
    }

    // Runs a single frame after the holder is shown, so a handle found at 1.0 or 0.0 right
    // afterwards was placed there and did not slide.
    void open() {
        slot(&U::SettingPanel)->SetActive(true);
        frames(1);
    }
    // Returns an assertion result rather than a bool, so a failed click prints the harness's
    // reason in the ASSERT_TRUE around the call.
    testing::AssertionResult press(const std::string& button) {
        scenario::Result r = h.click("/SettingPanel/Content/" + button);
        return r ? testing::AssertionSuccess() : testing::AssertionFailure() << r.message;
    }

    app::SettingPanel* panel = nullptr;
};

TEST_F(SettingPanelTest, EachButtonFlipsItsSettingItsSwitchFollowsAndTheStoreWaitsForTheClose) {
    const struct {
        const char* button;
        int SettingData::*setting;
        Ref<ui::ToggleSwitch> app::SettingPanel::*toggle;
        const char* key;
    } switches[] = {
        {"guideVoice", &SettingData::guideVoice, &app::SettingPanel::guideVoiceToggleControl, "GV"},
        {"instructions", &SettingData::instrection, &app::SettingPanel::instructionsToggleControl, "In"},
        {"ambientSound", &SettingData::ambaintSound, &app::SettingPanel::ambientSoundToggleControl, "AS"},
    };
    for (const auto& s : switches) {
        settings->settingData.*s.setting = 1;
        open();
        ui::ToggleSwitch& toggle = *(panel->*s.toggle);
        // Read after opening, with -1 for a key not stored yet, so the later comparison catches
        // both a changed number and a key written too early.
        const int stored = prefs::global().getInt(s.key, -1);
        EXPECT_TRUE(toggle.isOn) << s.button;
        EXPECT_EQ(toggle.handlePosition(), 1.0f) << s.button << ": shown without the slide";

        ASSERT_TRUE(press(s.button));
        EXPECT_EQ(settings->settingData.*s.setting, 0) << s.button;
        EXPECT_FALSE(toggle.isOn) << s.button;
        ASSERT_TRUE(press(s.button));
        EXPECT_EQ(settings->settingData.*s.setting, 1) << s.button;
        // The third press completes 1, 0, 1, 0, so the 0 expected in the store after closing
        // differs from the 1 the panel opened with.
        ASSERT_TRUE(press(s.button));
        EXPECT_EQ(prefs::global().getInt(s.key, -1), stored) << s.button;
        ASSERT_TRUE(press("back"));
        EXPECT_EQ(prefs::global().getInt(s.key), 0) << s.button;

        // A value that is neither on nor off is left as it is.
        settings->settingData.*s.setting = 5;
        open();
        EXPECT_FALSE(toggle.isOn) << s.button;
        ASSERT_TRUE(press(s.button));
        EXPECT_EQ(settings->settingData.*s.setting, 5) << s.button;
        ASSERT_TRUE(press("back"));
    }
}

TEST_F(SettingPanelTest, SwitchesShowWhatTheProfileChangedWhileThePanelWasClosed) {
    open();
    EXPECT_TRUE(panel->guideVoiceToggleControl->isOn);
    ASSERT_TRUE(press("back"));
    // A plain write to memory tells the panel nothing, so only a fresh read at the next opening
    // can turn the switch off.
    settings->settingData.guideVoice = 0;  // the profile's guide voice switcher
    open();
    EXPECT_FALSE(panel->guideVoiceToggleControl->isOn);
    EXPECT_EQ(panel->guideVoiceToggleControl->handlePosition(), 0.0f);
}

TEST_F(SettingPanelTest, GuideVoiceOffStopsAndMutesAPlayingClipAndOnAgainUnmutesIt) {
    GuideVoice guide = makeGuideVoice(world);
    open();
    guide.player->PlayByIndex(4);
    frames(10);
    ASSERT_TRUE(guide.source->isPlaying());
    ASSERT_TRUE(guide.audible());

    ASSERT_TRUE(press("guideVoice"));
    EXPECT_FALSE(guide.source->isPlaying());
    EXPECT_FALSE(guide.audible());
    guide.player->PlayByIndex(5);  // a later rite step plays on, unheard
    frames(10);
    EXPECT_TRUE(guide.source->isPlaying());
    EXPECT_FALSE(guide.audible());

    // Switching on stops the playing clip too: clip 5, running unheard, ends here instead of
    // becoming audible half-way through, and later clips can be heard again.
    ASSERT_TRUE(press("guideVoice"));
    EXPECT_FALSE(guide.source->isPlaying());
    EXPECT_TRUE(guide.audible());
}

TEST_F(SettingPanelTest, AmbientSwitchMutesAndUnmutesTheScenesSourcesWithoutStoppingThem) {
    GameObject* sounds = inactive("Sounds");
    auto* ambient = sounds->AddComponent<app::GamePlaySounds>();
    std::vector<AudioSource*> sources;
    for (const char* name : {"adan", "people", "birds"}) {
        Ref<AudioSource> s = child<AudioSource>(sounds, name);
        s->clip = silentClip(name, 30);
        ambient->audioSource.push_back(s);
        sources.push_back(s.get());
    }
    sounds->SetActive(true);
    for (AudioSource* s : sources) s->Play();
    // The fixture leaves this reference unset, so the first test flips the ambient setting with no
    // scene sources to mute. Here it has to be set before the press.
    panel->gamePlaySounds = Ref<app::GamePlaySounds>(ambient);
    open();

    ASSERT_TRUE(press("ambientSound"));
    frames(6);
    for (AudioSource* s : sources) {
        EXPECT_TRUE(s->state().mute());
        EXPECT_TRUE(s->isPlaying());
    }
    // The muted frames must have moved the position past 0, or the equality below could not tell a
    // restarted clip from a continued one.
    const double before = sources[0]->time();
    ASSERT_GT(before, 0.0);
    ASSERT_TRUE(press("ambientSound"));
    for (AudioSource* s : sources) {
        EXPECT_FALSE(s->state().mute());
        EXPECT_TRUE(s->isPlaying());
    }
    EXPECT_EQ(sources[0]->time(), before) << "not restarted";
    frames(6);
    EXPECT_GT(sources[0]->time(), before);
}

TEST_F(SettingPanelTest, BackClosesThePanelAndShowsTheMenuOnlyWhereThereIsOne) {
    // Kept in a local because the registry that slot() and open() rely on is destroyed below; the
    // second opening repeats open()'s two steps by hand.
    GameObject* holder = slot(&U::SettingPanel);
    slot(&U::MainMenuePanel)->SetActive(false);
    open();
    ASSERT_TRUE(press("back"));
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(showing(&U::MainMenuePanel));

    // The gameplay scene has no main-scene registry: the panel only closes.
    world.DestroyImmediate(registry->gameObject());
    holder->SetActive(true);
    frames(1);
    // Starts after the reopening, so just the back press is held to logging nothing when there is
    // no registry.
    log::Capture cap;
    ASSERT_TRUE(press("back"));
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(cap.lines().empty());
}

}  // namespace
}  // namespace qv::apptest
