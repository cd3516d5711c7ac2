// The main scene's screens as a reader of each language meets them, from the real scene data:
// every row of buttons reads from where the language starts reading (the right-most button in
// Arabic and Urdu is the left-most in English and Indonesian), Yes stands on the start side of
// every dialog and on its card, Back sits in the top corner where reading starts on every panel,
// both language lists mark the language in use and, like the profile's language switcher, write
// each name in its own script's font,
// the character choice turns round and marks the figure chosen, and a list longer than its
// window shows a scroll track whose thumb follows the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/common/ScrollHint.h"
#include "app/shell/dialogs/ConfirmationPanel.h"
#include "app/state/SettingDataManeger.h"
#include "app/state/panels/ProfilePanel.h"
#include "app/state/panels/SwitcherElement.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "tests/app/shell/shell_test_world.h"

namespace qv::apptest {
namespace {

using ui::PixelSize;
using ui::UiTree;

constexpr PixelSize kWindow{1920, 1080};
const std::string kCanvas = "/MainCanvas/";

struct Language {
    int index;
    const char* name;
    bool rightToLeft;
};
const Language kLanguages[] = {{0, "Arabic", true}, {1, "English", false}, {2, "Indonesian", false}, {3, "Urdu", true}};

class MainSceneLayoutTest : public ShellTest {
protected:
    // The app as it starts: the start scene's managers, then the main scene, for a returning user.
    MainSceneLayoutTest() {
        prefs::global().setInt(app::GameConstant::GameLunched, 3);
        EXPECT_TRUE(world.scenes().LoadScene("start"));
        for (int i = 0; i < 20 && activeScene() != app::GameConstant::MainSceneName; ++i) frames(1);
        EXPECT_EQ(activeScene(), app::GameConstant::MainSceneName);
        frames(1);
    }

    void speak(const Language& l) {
        app::SettingDataManeger::instance->Language(l.index);
        frames(1);
    }

    GameObject* object(const std::string& path) {
        GameObject* o = world.findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }

    void show(const std::string& panel, bool shown) {
        object(kCanvas + panel)->SetActive(shown);
        frames(1);
    }

    // The drawn box of the shown object `name` under `root`, found by name at any depth (a panel
    // with two layouts shows one of them).
    static const ui::UiNode* shownNode(const UiTree& tree, const GameObject* root, const std::string& name) {
        for (const ui::UiNode& n : tree.nodes) {
            if (n.object->name != name) continue;
            for (const GameObject* o = n.object; o; o = o->parent())
                if (o == root) return &n;
        }
        return nullptr;
    }

    // The named objects under `root` from left to right on screen.
    std::vector<std::string> leftToRight(const GameObject* root, std::vector<std::string> names) {
        const UiTree tree = ui::buildUiTree(world, kWindow);
        for (const std::string& name : names)
            if (!shownNode(tree, root, name)) ADD_FAILURE() << name << " is not shown under " << root->path();
        std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
            const ui::UiNode* na = shownNode(tree, root, a);
            const ui::UiNode* nb = shownNode(tree, root, b);
            return na && nb && na->box.center().x < nb->box.center().x;
        });
        return names;
    }

    // Each row read in every language: the reading order is the authored one, laid out from the
    // right in Arabic and Urdu.
    void expectRowReadsFromTheStart(const GameObject* root, const std::vector<std::string>& readingOrder) {
        std::vector<std::string> fromTheRight = readingOrder;
        std::reverse(fromTheRight.begin(), fromTheRight.end());
        for (const Language& l : kLanguages) {
            SCOPED_TRACE(l.name);
            speak(l);
            EXPECT_EQ(leftToRight(root, readingOrder), l.rightToLeft ? fromTheRight : readingOrder);
        }
    }

    static bool markShown(const GameObject* button) {
        for (const auto& child : button->children())
            if (child->name == "CurrentMark") return child->activeSelf();
        ADD_FAILURE() << button->path() << " has no CurrentMark";
        return false;
    }
};

TEST_F(MainSceneLayoutTest, TheMainMenuReadsFromWhereTheLanguageStartsReading) {
    GameObject* menu = object(kCanvas + "MainMenuePanel");
    expectRowReadsFromTheStart(menu, {"settingButton", "profileButton", "languageButton"});
    // The two main actions stand in the half where reading starts, the picture in the other.
    expectRowReadsFromTheStart(menu, {"ummraButton", "KaabaPicture"});
    expectRowReadsFromTheStart(menu, {"freePlayButton", "KaabaPicture"});
}

TEST_F(MainSceneLayoutTest, YesStandsOnTheStartSideOfEveryDialogOnItsCard) {
    struct Dialog {
        const char* path;
        // The main scene's panel that is the dialog; none for the shared one, which is asked.
        const char* panel;
    };
    const Dialog dialogs[] = {
        {"/ConfirmationPanel/Dialog", nullptr},
        {"/MainCanvas/MessageExitPanel", "MessageExitPanel"},
        {"/MainCanvas/MessageResetPanel", "MessageResetPanel"},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.path);
        if (d.panel)
            show(d.panel, true);
        else
            app::ConfirmationPanel::Instance()->ShowConfirmationPanel("?", [] {});
        GameObject* dialog = object(d.path);
        ASSERT_TRUE(dialog->activeInHierarchy());
        expectRowReadsFromTheStart(dialog, {"yesButton", "noButton"});
        const UiTree tree = ui::buildUiTree(world, kWindow);
        const ui::UiNode* card = shownNode(tree, dialog, "Card");
        ASSERT_NE(card, nullptr);
        for (const char* button : {"yesButton", "noButton"}) {
            const ui::UiNode* b = shownNode(tree, dialog, button);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(card->box.intersect(b->box), b->box) << button << " is off the card";
        }
        dialog->SetActive(false);
    }
}

TEST_F(MainSceneLayoutTest, BackSitsInTheTopCornerWhereReadingStartsOnEveryPanel) {
    const char* const panels[] = {"SettingPanel",   "ProfilePanel",    "LanguagePanel",     "GuideLanguagePanel",
                                  "GuideUserPanel", "ArabicUserVoice", "JournyRecoredPanel"};
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        speak(l);
        for (const char* panel : panels) {
            SCOPED_TRACE(panel);
            show(panel, true);
            const UiTree tree = ui::buildUiTree(world, kWindow);
            const ui::UiNode* back = shownNode(tree, object(kCanvas + panel), "backButton");
            ASSERT_NE(back, nullptr);
            const float w = float(kWindow.width), h = float(kWindow.height);
            EXPECT_LT(back->box.y + back->box.height, 0.2f * h) << "not at the top";
            if (l.rightToLeft)
                EXPECT_GT(back->box.x, 0.75f * w) << "not in the right corner";
            else
                EXPECT_LT(back->box.x + back->box.width, 0.25f * w) << "not in the left corner";
            show(panel, false);
        }
    }
}

TEST_F(MainSceneLayoutTest, BothLanguageListsMarkTheLanguageInUseAndNameEachInItsOwnFont) {
    struct Choice {
        const char* button;
        const char* label;
        int language;
        const char* font;
    };
    const Choice ui[] = {{"ArabicButton", "LanguageArabic_Text", 0, "Amiri"},
                         {"EnglishButton", "LanguageEnglish_Text", 1, "DejaVuSans"},
                         {"IndomnisaianButton", "LanguageIndonesian_Text", 2, "DejaVuSans"},
                         {"UrduButton", "LanguageUrdu_Text", 3, "NotoNastaliqUrdu"}};
    // The guide speaks the UI language; the list offers two of them.
    const Choice guide[] = {{"ArabicButton", "LanguageArabic_Text", 0, "Amiri"},
                            {"EnglishButton", "LanguageEnglish_Text", 1, "DejaVuSans"}};
    const auto check = [&](const char* panel, const auto& choices, int current) {
        SCOPED_TRACE(panel);
        show(panel, true);
        for (const Choice& c : choices) {
            const std::string button = kCanvas + panel + "/" + c.button;
            EXPECT_EQ(markShown(object(button)), c.language == current) << c.button;
            const auto* label = object(button + "/" + c.label)->GetComponent<ui::Text>();
            ASSERT_TRUE(label && label->font());
            EXPECT_EQ(label->font()->name(), c.font) << c.label;
        }
        show(panel, false);
    };
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        speak(l);
        check("LanguagePanel", ui, l.index);
        check("GuideLanguagePanel", guide, l.index);
    }
}

TEST_F(MainSceneLayoutTest, TheProfilesLanguageSwitcherNamesEachLanguageInItsOwnFont) {
    const char* const fonts[] = {"Amiri", "DejaVuSans", "DejaVuSans", "NotoNastaliqUrdu"};
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        speak(l);
        show("ProfilePanel", true);
        app::SwitcherElement* languages = world.FindObjectOfType<app::ProfilePanel>()->appLanguageSwitcher.get();
        ASSERT_NE(languages, nullptr);
        for (int shown = 0; shown < 4; ++shown) {
            languages->SetIndex(shown);
            ASSERT_TRUE(languages->text->font());
            EXPECT_EQ(languages->text->font()->name(), fonts[shown]) << shown;
        }
        show("ProfilePanel", false);
    }
}

TEST_F(MainSceneLayoutTest, TheCharacterChoiceTurnsRoundAndMarksTheFigureChosen) {
    GameObject* panel = object(kCanvas + "SelectCharacterPanel");
    show("SelectCharacterPanel", true);
    expectRowReadsFromTheStart(panel, {"maleButton", "femaleButton"});
    GameObject* male = object(kCanvas + "SelectCharacterPanel/maleButton");
    GameObject* female = object(kCanvas + "SelectCharacterPanel/femaleButton");
    EXPECT_TRUE(markShown(male));
    EXPECT_FALSE(markShown(female));
    ASSERT_TRUE(h.click(female->path()));
    EXPECT_FALSE(markShown(male));
    EXPECT_TRUE(markShown(female));
}

TEST_F(MainSceneLayoutTest, AListLongerThanItsWindowShowsThatItScrolls) {
    // Twelve guide clips do not fit: the track shows, the thumb is the share in view and goes
    // down with the list.
    show("GuideUserPanel", true);
    GameObject* track = object(kCanvas + "GuideUserPanel/ScrollTrack");
    auto* hint = track->GetComponent<app::ScrollHint>();
    ASSERT_NE(hint, nullptr);
    GameObject* thumb = object(kCanvas + "GuideUserPanel/ScrollTrack/Thumb");
    const auto thumbBox = [&] {
        const UiTree tree = ui::buildUiTree(world, kWindow);
        const ui::UiNode* t = shownNode(tree, track, "Thumb");
        const ui::UiNode* whole = shownNode(tree, object(kCanvas + "GuideUserPanel"), "ScrollTrack");
        EXPECT_TRUE(t && whole);
        return std::pair{t ? t->box : ui::PixelRect{}, whole ? whole->box : ui::PixelRect{}};
    };
    EXPECT_TRUE(thumb->activeSelf());
    EXPECT_TRUE(track->GetComponent<ui::Image>()->enabled());
    auto [top, rail] = thumbBox();
    EXPECT_NEAR(top.y, rail.y, 1.0f) << "the list starts at its top";
    EXPECT_LT(top.height, 0.9f * rail.height);
    hint->scroll->setVerticalNormalizedPosition(0);
    frames(1);
    auto [bottom, rail2] = thumbBox();
    EXPECT_NEAR(bottom.y + bottom.height, rail2.y + rail2.height, 1.0f) << "scrolled to its end";
    EXPECT_NEAR(bottom.height, top.height, 1.0f);
    show("GuideUserPanel", false);

    // A list that fits shows no track: the user's recordings, when there are none.
    show("ArabicUserVoice", true);
    EXPECT_FALSE(object(kCanvas + "ArabicUserVoice/ScrollTrack/Thumb")->activeSelf());
    EXPECT_FALSE(object(kCanvas + "ArabicUserVoice/ScrollTrack")->GetComponent<ui::Image>()->enabled());
}

}  // namespace
}  // namespace qv::apptest
