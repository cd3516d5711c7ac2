// The profile panel: the name stored as typed and shown shaped, the points, the three switchers
// against the settings, the progress reset behind the confirmation, and the doors to the other
// panels of the main scene.
#include <gtest/gtest.h>

#include "app/common/GameConstant.h"
#include "app/shell/dialogs/SelectPanels.h"
#include "app/state/panels/ProfilePanel.h"
#include "engine/text/shaper.h"
#include "tests/app/state/main_scene_test_world.h"

namespace qv::apptest {
namespace {

using app::GameConstant;
using U = app::UIMainMenueReferene;

const std::string kName = "عَلِيّ أحمد";

class ProfilePanelTest : public MainSceneTest {
protected:
    // Opens the profile from the menu, as the profile button does.
    void open() {
        if (!panel) build();
        root->SetActive(true);
        frames(1);
    }

    void build() {
        const ProfileSlot made = makeProfilePanel();
        root = made.root;
        panel = made.panel;
        layouts = made.layouts;
    }

    GameObject* root = nullptr;
    app::ProfilePanel* panel = nullptr;
    app::SelectPanels* layouts = nullptr;
};

TEST_F(ProfilePanelTest, TypedNameIsStoredAsTypedAndShownShapedAndLeavingTheFieldUntouchedKeepsIt) {
    open();
    EXPECT_EQ(panel->nameInputField->text(), "");
    ASSERT_TRUE(h.type("/ProfilePanel/name", kName));
    EXPECT_EQ(prefs::global().getString(GameConstant::keyName), kName);
    // Shown without its harakat, still in reading order: the field's label shapes it as it draws.
    const std::string shaped = text::prepare(kName);
    ASSERT_NE(shaped, kName);
    EXPECT_EQ(panel->nameInputField->text(), shaped);

    // Into the field and out again without typing: the shaped text comes back, and must not be
    // stored (the name would lose its harakat).
    ASSERT_TRUE(h.type("/ProfilePanel/name", ""));
    EXPECT_EQ(prefs::global().getString(GameConstant::keyName), kName);

    root->SetActive(false);
    prefs::global().setString(GameConstant::keyName, "Sara");  // changed meanwhile
    open();
    EXPECT_EQ(panel->nameInputField->text(), "Sara");
}

TEST_F(ProfilePanelTest, ResetAsksFirstNoChangesNothingYesClearsTheProgressAndShowsAnEmptyName) {
    prefs::global().setInt(GameConstant::KeyQuizPoints, 40);
    prefs::global().setString(GameConstant::keyName, "Sara");
    prefs::global().setInt(GameConstant::KeyStarsCount + "3", 2);
    prefs::global().setInt(GameConstant::GameLunched, 4);
    prefs::global().setInt(GameConstant::CharacterIndexKey, 1);
    open();
    EXPECT_EQ(panel->points->text(), "٤٠") << "in the digits of the UI language, Arabic";
    EXPECT_EQ(panel->nameInputField->text(), "Sara");

    ASSERT_TRUE(h.click("/ProfilePanel/restButton"));
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(dialogMessage(), kResetQuestion);
    ASSERT_TRUE(answer(false));
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(prefs::global().getInt(GameConstant::KeyQuizPoints), 40);
    EXPECT_EQ(prefs::global().getString(GameConstant::keyName), "Sara");
    EXPECT_EQ(panel->nameInputField->text(), "Sara");

    ASSERT_TRUE(h.click("/ProfilePanel/restButton"));
    ASSERT_TRUE(answer(true));
    EXPECT_FALSE(prefs::global().hasKey(GameConstant::KeyQuizPoints));
    EXPECT_FALSE(prefs::global().hasKey(GameConstant::keyName));
    EXPECT_FALSE(prefs::global().hasKey(GameConstant::KeyStarsCount + "3"));
    EXPECT_EQ(panel->points->text(), "٠");
    EXPECT_EQ(panel->nameInputField->text(), "");
    EXPECT_EQ(prefs::global().getInt(GameConstant::GameLunched), 4);
    EXPECT_EQ(prefs::global().getInt(GameConstant::CharacterIndexKey), 1);
}

TEST_F(ProfilePanelTest, AnAnswerAfterTheProfileIsGoneResetsNothing) {
    prefs::global().setInt(GameConstant::KeyQuizPoints, 40);
    open();
    ASSERT_TRUE(h.click("/ProfilePanel/restButton"));
    world.DestroyImmediate(root);  // the main scene was left while the dialog stayed
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(prefs::global().getInt(GameConstant::KeyQuizPoints), 40);
}

TEST_F(ProfilePanelTest, SwitchersShowTheSettingsAndWriteThemBack) {
    settings->settingData = {0, 1, 1, 1};  // guide voice off, English
    open();
    EXPECT_EQ(panel->appLanguageSwitcher->text->text(), "English");
    EXPECT_EQ(panel->guideLanguageeSwitcher->text->text(), "Off");
    EXPECT_EQ(panel->subtittleLanguageSwitcher->text->text(), "On");
    EXPECT_TRUE(layouts->EnPanel->activeSelf());

    // Guide voice and instruction text change in memory; the settings panel or the next
    // language change saves them.
    ASSERT_TRUE(h.click("/ProfilePanel/guide/Next"));
    ASSERT_TRUE(h.click("/ProfilePanel/subtitle/Previous"));
    EXPECT_EQ(settings->settingData.guideVoice, 1);
    EXPECT_EQ(settings->settingData.instrection, 0);
    EXPECT_FALSE(prefs::global().hasKey(GameConstant::GuideVoiceKey));

    // The UI language is set and saved at once, and the layout follows it.
    const struct {
        const char* button;
        int language;
        bool leftToRight;
    } steps[] = {{"Next", 2, true}, {"Next", 3, false}, {"Next", 0, false}, {"Previous", 3, false}};
    for (const auto& step : steps) {
        ASSERT_TRUE(h.click(std::string("/ProfilePanel/app/") + step.button));
        EXPECT_EQ(settings->Language(), step.language);
        EXPECT_EQ(prefs::global().getInt(GameConstant::LanguageKey), step.language);
        EXPECT_EQ(layouts->EnPanel->activeSelf(), step.leftToRight) << step.language;
        EXPECT_EQ(layouts->ArPanel->activeSelf(), !step.leftToRight) << step.language;
    }
    EXPECT_EQ(prefs::global().getInt(GameConstant::GuideVoiceKey), 1);
}

TEST_F(ProfilePanelTest, PointsAndSwitchersFollowTheUiLanguageWhileTheProfileIsOpen) {
    prefs::global().setInt(GameConstant::KeyQuizPoints, 120);
    settings->settingData = {1, 1, 1, 0};
    open();
    const struct {
        int language;
        const char* points;
        std::string on;
    } cases[] = {
        {3, "۱۲۰", "چالو"},  // Arabic to Urdu keeps the same layout on screen
        {1, "120", "On"},
        {2, "120", "Aktif"},
        {0, "١٢٠", "تشغيل"},
    };
    for (const auto& c : cases) {
        settings->Language(c.language);
        EXPECT_EQ(panel->points->text(), c.points) << c.language;
        EXPECT_EQ(panel->guideLanguageeSwitcher->text->text(), c.on) << c.language;
    }
}

TEST_F(ProfilePanelTest, EachDoorOpensItsPanel) {
    const struct {
        const char* button;
        Ref<GameObject> U::*opens;
        bool profileStays;
        bool menuStays;
    } doors[] = {
        {"backButton", &U::MainMenuePanel, false, true},
        {"changeGenderButton", &U::SelectCharacterPanel, false, false},
        {"arabicUserVoiceButton", &U::ArabicUserVoice, true, true},
        {"JourneyRecordButton", &U::JournyRecoredPanel, true, true},
        {"guideRecordButton", &U::GuideUserPanel, true, true},
        {"guideLanguageButton", &U::GuideLanguagePanel, true, true},
        {"changeLanguageButton", &U::LanguagePanel, true, true},
    };
    for (const auto& door : doors) {
        slot(&U::MainMenuePanel)->SetActive(true);
        open();
        slot(door.opens)->SetActive(false);
        ASSERT_TRUE(h.click(std::string("/ProfilePanel/") + door.button));
        EXPECT_TRUE(showing(door.opens)) << door.button;
        EXPECT_EQ(showing(&U::ProfilePanel), door.profileStays) << door.button;
        EXPECT_EQ(showing(&U::MainMenuePanel), door.menuStays) << door.button;
    }
}

}  // namespace
}  // namespace qv::apptest
