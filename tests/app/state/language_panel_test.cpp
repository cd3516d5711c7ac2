// The language choice: each button sets and saves the UI language, and the launch counter "GL"
// decides whether it leads on to the character choice (and counts one more) or back to the
// main menu. Arabic leads on for one value of "GL" more than the other three languages.
#include <gtest/gtest.h>

#include "app/common/GameConstant.h"
#include "app/state/panels/LanguagePanel.h"
#include "tests/app/state/main_scene_test_world.h"

namespace qv::apptest {
namespace {

using app::GameConstant;
using U = app::UIMainMenueReferene;

class LanguagePanelTest : public MainSceneTest {
protected:
    // The panel on its slot's object with its four language buttons.
    app::LanguagePanel* makeLanguagePanel(GameObject* root) {
        auto* panel = root->AddComponent<app::LanguagePanel>();
        panel->ArabicButton = child<ui::Button>(root, "Arabic");
        panel->EnglishButton = child<ui::Button>(root, "English");
        panel->IndomnisaianButton = child<ui::Button>(root, "Indonesian");
        panel->UrduButton = child<ui::Button>(root, "Urdu");
        return panel;
    }
};

TEST_F(LanguagePanelTest, LanguageButtonsFollowTheLaunchCounter) {
    GameObject* root = slot(&U::LanguagePanel);
    app::LanguagePanel* panel = makeLanguagePanel(root);

    const struct {
        int launches;
        const char* button;
        int language;
        bool toCharacterChoice;
    } cases[] = {
        // The first launch: the main scene has counted itself once.
        {1, "English", 1, true},
        {1, "Indonesian", 2, true},
        {1, "Urdu", 3, true},
        {1, "Arabic", 0, true},
        // A later change in the first run.
        {2, "English", 1, false},
        {2, "Urdu", 3, false},
        {2, "Arabic", 0, true},
        // Later starts.
        {3, "Indonesian", 2, false},
        {3, "Arabic", 0, false},
        {7, "English", 1, false},
    };
    for (const auto& c : cases) {
        const std::string which = std::to_string(c.launches) + " " + c.button;
        settings->Language(c.language == 1 ? 2 : 1);  // anything else before
        prefs::global().setInt(GameConstant::GameLunched, c.launches);
        slot(&U::MainMenuePanel)->SetActive(true);
        slot(&U::SelectCharacterPanel)->SetActive(false);
        root->SetActive(true);
        frames(1);

        ASSERT_TRUE(h.click(std::string("/LanguagePanel/") + c.button)) << which;
        EXPECT_EQ(settings->Language(), c.language) << which;
        EXPECT_EQ(prefs::global().getInt(GameConstant::LanguageKey), c.language) << which;
        EXPECT_EQ(prefs::global().getInt(GameConstant::GameLunched), c.launches + (c.toCharacterChoice ? 1 : 0))
            << which;
        EXPECT_EQ(showing(&U::SelectCharacterPanel), c.toCharacterChoice) << which;
        EXPECT_EQ(showing(&U::MainMenuePanel), !c.toCharacterChoice) << which;
        EXPECT_FALSE(root->activeSelf()) << which;
    }
}

// The back button leaves the choice as it was and shows the menu; the first launch, whose panel
// opens before the main scene has counted itself, offers none, since its choice leads on.
TEST_F(LanguagePanelTest, BackLeavesTheLanguageExceptOnTheFirstLaunch) {
    GameObject* root = slot(&U::LanguagePanel);
    app::LanguagePanel* panel = makeLanguagePanel(root);
    panel->backButton = child<ui::Button>(root, "Back");
    for (int launches : {0, 2, 3}) {
        settings->Language(2);
        prefs::global().setInt(GameConstant::GameLunched, launches);
        slot(&U::MainMenuePanel)->SetActive(false);
        root->SetActive(true);
        frames(1);
        EXPECT_EQ(panel->backButton->gameObject()->activeSelf(), launches > 0) << launches;
        if (launches == 0) {
            root->SetActive(false);
            continue;
        }
        ASSERT_TRUE(h.click("/LanguagePanel/Back")) << launches;
        EXPECT_EQ(settings->Language(), 2) << launches;
        EXPECT_EQ(prefs::global().getInt(GameConstant::GameLunched), launches) << launches;
        EXPECT_TRUE(showing(&U::MainMenuePanel)) << launches;
        EXPECT_FALSE(root->activeSelf()) << launches;
    }
}

}  // namespace
}  // namespace qv::apptest
