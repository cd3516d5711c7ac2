// The character choice: the next button of the first launch that saves without a question, the
// close button of later starts, the reset question when the character changes (asked by the
// close button and the back key), and what yes and no leave behind.
#include <gtest/gtest.h>

#include "app/common/GameConstant.h"
#include "app/state/panels/SelectCharacterPanel.h"
#include "tests/app/state/main_scene_test_world.h"

namespace qv::apptest {
namespace {

using app::GameConstant;
using U = app::UIMainMenueReferene;

// Drives the character panel through its buttons and the back key, and checks what each way out
// leaves in the store, in GenderManager and on screen. The fixture fits the panel with buttons and
// two figures on its slot's object. A test sets the launch counter and progress first, then calls
// open(), picks a figure, leaves, and answers the dialog if one appears. Index 0 is the male
// figure and 1 the female one, in the panel and in gender->currentIndex alike.
class SelectCharacterTest : public MainSceneTest {
protected:
    SelectCharacterTest() {
        root = slot(&U::SelectCharacterPanel);
        // The slot's object stays inactive until open(), so the buttons and figures below are in
        // place before the panel is first shown.
        panel = root->AddComponent<app::SelectCharacterPanel>();
        using P = app::SelectCharacterPanel;
        for (auto [button, name] : {std::pair{&P::nextutton, "nextutton"},
                                    {&P::previousButton, "previousButton"},
                                    {&P::nextpanelButton, "nextpanelButton"},
                                    {&P::closepanelButton, "closepanelButton"},
                                    {&P::maleButton, "maleButton"},
                                    {&P::femaleButton, "femaleButton"}})
            panel->*button = child<ui::Button>(root, name);
        // The order fixes the indices the tests rely on. Both figures start hidden, so one that
        // shows was switched on by the panel.
        panel->characters = {Ref<GameObject>(world.createObject("Male", &root->transform(), false)),
                             Ref<GameObject>(world.createObject("Female", &root->transform(), false))};
    }

    // A later start with some progress, the male pilgrim chosen.
    void laterStartWithProgress() {
        // 3 is the lowest count in the launch table below that gives the close button instead of
        // the next button.
        prefs::global().setInt(GameConstant::GameLunched, 3);
        prefs::global().setInt(GameConstant::KeyQuizPoints, 30);
        prefs::global().setInt(GameConstant::Nea1LockKey, 1);
        // Set in memory only; no character index is written to the store, which lets a test see
        // whether the panel saved one.
        gender->currentIndex = 0;
    }

    // As the profile's change-character button does.
    void open() {
        // Both are hidden first, so backOnProfile() can hold only if leaving the panel showed them
        // again.
        slot(&U::ProfilePanel)->SetActive(false);
        slot(&U::MainMenuePanel)->SetActive(false);
        root->SetActive(true);
        frames(1);
    }

    bool figureShown(int i) const { return panel->characters[static_cast<std::size_t>(i)]->activeSelf(); }
    // All three must hold: profile and menu showing, and the character panel itself closed.
    bool backOnProfile() { return showing(&U::ProfilePanel) && showing(&U::MainMenuePanel) && !root->activeSelf(); }

    GameObject* root = nullptr;
    app::SelectCharacterPanel* panel = nullptr;
};

TEST_F(SelectCharacterTest, TheLaunchCounterChoosesBetweenTheNextAndTheCloseButton) {
    // The change lies between 2 and 3: up to 2 launches only the next button shows, from 3 on only
    // the close button.
    const struct {
        int launches;
        bool next;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {9, false}};
    for (const auto& c : cases) {
        prefs::global().setInt(GameConstant::GameLunched, c.launches);
        open();
        EXPECT_EQ(panel->nextpanelButton->gameObject()->activeSelf(), c.next) << c.launches;
        EXPECT_EQ(panel->closepanelButton->gameObject()->activeSelf(), !c.next) << c.launches;
        // Hidden again so that the next case opens the panel afresh with its own counter.
        root->SetActive(false);
    }
}

TEST_F(SelectCharacterTest, FirstLaunchNextButtonSavesTheCharacterWithoutAnyQuestion) {
    prefs::global().setInt(GameConstant::GameLunched, 2);
    // Points are stored although this is a first launch, to show that changing the character here
    // leaves progress alone.
    prefs::global().setInt(GameConstant::KeyQuizPoints, 30);
    open();
    EXPECT_TRUE(figureShown(0));
    EXPECT_FALSE(figureShown(1));
    ASSERT_TRUE(h.click("/SelectCharacterPanel/femaleButton"));
    EXPECT_TRUE(figureShown(1));
    EXPECT_FALSE(figureShown(0));
    ASSERT_TRUE(h.click("/SelectCharacterPanel/nextpanelButton"));
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(gender->currentIndex, 1);
    EXPECT_EQ(prefs::global().getInt(GameConstant::CharacterIndexKey), 1);
    EXPECT_EQ(prefs::global().getInt(GameConstant::KeyQuizPoints), 30);
    EXPECT_TRUE(showing(&U::MainMenuePanel));
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(SelectCharacterTest, LaterStartOtherFigureThenBackKeyAsksAndNoKeepsCharacterAndProgress) {
    laterStartWithProgress();
    open();
    ASSERT_TRUE(h.click("/SelectCharacterPanel/femaleButton"));
    // Picking a figure other than the current one, 1 against 0, marks the panel as needing the
    // question.
    EXPECT_TRUE(panel->reset);
    ASSERT_TRUE(h.key("Escape"));
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(dialogMessage(), kResetQuestion);
    EXPECT_TRUE(showing(&U::ProfilePanel)) << "the question stands over the profile it returns to";

    // Answering lets one frame pass before the click, since the dialog's buttons can be pressed
    // only once it is on screen.
    ASSERT_TRUE(answer(false));
    EXPECT_TRUE(backOnProfile());
    EXPECT_EQ(gender->currentIndex, 0);
    // The key was absent before, so its absence shows that refusing wrote no character at all, not
    // even the old one.
    EXPECT_FALSE(prefs::global().hasKey(GameConstant::CharacterIndexKey));
    EXPECT_EQ(prefs::global().getInt(GameConstant::KeyQuizPoints), 30);
    EXPECT_EQ(prefs::global().getInt(GameConstant::Nea1LockKey), 1);

    // The next opening starts from the kept character.
    open();
    // Reopening drops the refused choice: the flag is cleared and the index returns from 1 to the
    // kept 0.
    EXPECT_FALSE(panel->reset);
    EXPECT_EQ(panel->index, 0);
    EXPECT_TRUE(figureShown(0));
    EXPECT_FALSE(figureShown(1));
}

TEST_F(SelectCharacterTest, YesChangesTheCharacterAndStartsTheProgressOver) {
    laterStartWithProgress();
    open();
    ASSERT_TRUE(h.click("/SelectCharacterPanel/femaleButton"));
    ASSERT_TRUE(h.click("/SelectCharacterPanel/closepanelButton"));
    ASSERT_TRUE(answer(true));
    EXPECT_TRUE(backOnProfile());
    EXPECT_EQ(gender->currentIndex, 1);
    // The new character has to outlast the reset that the same answer triggers, while the points
    // and the lock key go.
    EXPECT_EQ(prefs::global().getInt(GameConstant::CharacterIndexKey), 1);
    EXPECT_FALSE(prefs::global().hasKey(GameConstant::KeyQuizPoints));
    EXPECT_FALSE(prefs::global().hasKey(GameConstant::Nea1LockKey));
    // The launch counter is not progress; without it the next opening would offer the first
    // launch's button again.
    EXPECT_EQ(prefs::global().getInt(GameConstant::GameLunched), 3);
}

TEST_F(SelectCharacterTest, ClosingWithoutAChangeAsksNothing) {
    laterStartWithProgress();
    // What counts is the figure chosen at the end, not whether buttons were pressed: female then
    // male goes 0, 1, 0 and ends unchanged.
    const struct {
        const char* name;
        std::vector<const char*> picks;
    } cases[] = {{"no pick", {}}, {"same figure", {"maleButton"}}, {"there and back", {"femaleButton", "maleButton"}}};
    for (const auto& c : cases) {
        open();
        for (const char* pick : c.picks) ASSERT_TRUE(h.click(std::string("/SelectCharacterPanel/") + pick));
        ASSERT_TRUE(h.click("/SelectCharacterPanel/closepanelButton"));
        EXPECT_FALSE(dialogShown()) << c.name;
        EXPECT_TRUE(backOnProfile()) << c.name;
        // The cases share one store, so the 30 points must survive all three closings in turn.
        EXPECT_EQ(prefs::global().getInt(GameConstant::KeyQuizPoints), 30) << c.name;
    }
}

TEST_F(SelectCharacterTest, ArrowsStepThroughTheFiguresWrappingBothWays) {
    open();
    // Plain flags rather than member pointers: the sanitizer build misreads a table of these.
    const struct {
        // true steps forward and false back; shown is the index expected after the step.
        bool next;
        int shown;
    } steps[] = {{true, 1}, {true, 0}, {false, 1}, {false, 0}};
    for (const auto& step : steps) {
        if (step.next)
            panel->NextuttonClick();
        else
            panel->PreviousButtonClick();
        // From 0 the index goes 1, 0, 1, 0: the second step wraps past the last figure, the third
        // wraps back before the first.
        EXPECT_EQ(panel->index, step.shown);
        EXPECT_TRUE(figureShown(step.shown));
        // With just two figures, 1 - shown is the other one, which must be hidden.
        EXPECT_FALSE(figureShown(1 - step.shown));
    }
}

}  // namespace
}  // namespace qv::apptest
