// The shared yes/no dialog: a new request replaces the texts and callbacks of the one shown, an
// answer runs its callback while the dialog is still up and then hides it (unless the callback
// asked a new question), the short forms take their captions in the language of the moment, and
// a missing dialog is logged rather than shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/dialogs/ConfirmationPanel.h"
#include "tests/app/localisation/localisation_test_world.h"

namespace qv::apptest {
namespace {

using app::ConfirmationPanel;

// Builds the dialog in code: a root with the component, and under it the dialog object holding a
// message and two captioned buttons. The callbacks made by note() write to one list, which the
// tests compare to see who was called, in what order and whether the dialog was still up.
class ConfirmationPanelTest : public LocalisationTest {
protected:
    ConfirmationPanelTest() {
        // Stays inactive until all slots are filled, so no creation hook of the component sees a
        // half-built panel.
        GameObject* root = inactive("ConfirmationPanel");
        // Created before anything else under the root, which makes it the first child, and never
        // activated here, so it starts hidden.
        dialog = inactive("Dialog", root);
        auto label = [&](const char* name, GameObject* parent) {
            GameObject* o = inactive(name, parent);
            auto* t = o->AddComponent<ui::Text>();
            // Sets the object's own active flag; it still appears only when the dialog above it is
            // shown.
            o->SetActive(true);
            return t;
        };
        auto button = [&](const char* name) {
            GameObject* o = inactive(name, dialog);
            auto* b = o->AddComponent<ui::Button>();
            o->SetActive(true);
            return b;
        };
        panel = root->AddComponent<ConfirmationPanel>();
        panel->msgText = Ref<ui::Text>(label("msgText", dialog));
        panel->yesButton = Ref<ui::Button>(button("yesButton"));
        panel->noButton = Ref<ui::Button>(button("noButton"));
        // The captions sit under their buttons, so the buttons have to be assigned first.
        panel->yesText = Ref<ui::Text>(label("yesText", panel->yesButton->gameObject()));
        panel->noText = Ref<ui::Text>(label("noText", panel->noButton->gameObject()));
        root->SetActive(true);
        frames(1);  // the buttons are bound on the first frame
    }

    // The visibility is read when the callback runs, not when it is made, so "yes (shown)" proves
    // that the answer ran before the dialog was hidden. The text is captured by value because the
    // callback outlives this call.
    ConfirmationPanel::VoidYesButton note(const std::string& what) {
        return [this, what] { calls.push_back(what + (dialog->activeSelf() ? " (shown)" : " (hidden)")); };
    }
    // Joins message, yes caption and no caption, for example "Leave?|Y|N", so one comparison
    // covers all three.
    std::string shown() const {
        return panel->msgText->text() + "|" + panel->yesText->text() + "|" + panel->noText->text();
    }

    // These pointers do not own their objects; the world does. Once a test destroys the root,
    // neither may be used.
    GameObject* dialog = nullptr;
    ConfirmationPanel* panel = nullptr;
    std::vector<std::string> calls;
};

// The fixture never fills childPanel, so this checks that the component finds the dialog by
// itself.
TEST_F(ConfirmationPanelTest, TheDialogIsTheFirstChildAndIsFoundThroughInstance) {
    EXPECT_EQ(panel->childPanel.get(), dialog);
    EXPECT_EQ(ConfirmationPanel::Instance(), panel);
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(ConfirmationPanelTest, AnAnswerRunsItsCallbackWhileShownThenHides) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        // Both answers share the list; without clearing, the second round would also hold "yes
        // (shown)".
        calls.clear();
        panel->ShowConfirmationPanel("Leave?", "Y", "N", note("yes"), note("no"));
        EXPECT_TRUE(dialog->activeSelf());
        EXPECT_EQ(shown(), "Leave?|Y|N");
        ASSERT_TRUE((yes ? panel->yesButton : panel->noButton)->click());
        EXPECT_EQ(calls, std::vector<std::string>{yes ? "yes (shown)" : "no (shown)"});
        EXPECT_FALSE(dialog->activeSelf());
    }
}

// Covers replacing a question still on screen (first by second) and asking again after an answer
// (third). Only the callbacks of the question showing at the click may run, so "yes 1" and "no 1"
// never appear in the list.
TEST_F(ConfirmationPanelTest, ANewRequestReplacesTheShownOneWhoseCallbacksAreNeverCalled) {
    panel->ShowConfirmationPanel("First?", "Y1", "N1", note("yes 1"), note("no 1"));
    panel->ShowConfirmationPanel("Second?", "Y2", "N2", note("yes 2"), note("no 2"));
    EXPECT_EQ(shown(), "Second?|Y2|N2");
    panel->yesButton->click();
    panel->ShowConfirmationPanel("Third?", "Y3", "N3", note("yes 3"), note("no 3"));
    panel->noButton->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"yes 2 (shown)", "no 3 (shown)"}));
}

// The first yes asks a second question from inside its callback. Hiding after the callback without
// regard to this would take the new question down unanswered; the second yes then hides the dialog
// as usual.
TEST_F(ConfirmationPanelTest, AQuestionAskedFromAnAnswerStaysOnScreen) {
    panel->ShowConfirmationPanel(
        "Delete?", "Y", "N",
        [this] { panel->ShowConfirmationPanel("Really?", "Y!", "N!", note("really yes"), note("really no")); },
        note("no"));
    panel->yesButton->click();
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(shown(), "Really?|Y!|N!");
    panel->yesButton->click();
    EXPECT_EQ(calls, std::vector<std::string>{"really yes (shown)"});
    EXPECT_FALSE(dialog->activeSelf());
}

// The short form with only a yes callback: pressing no must not call an empty function, must not
// fall back to yes, and still has to close the dialog.
TEST_F(ConfirmationPanelTest, WithoutANoCallbackNoOnlyHides) {
    panel->ShowConfirmationPanel("Enter the Kaaba area?", note("yes"));
    ASSERT_TRUE(panel->noButton->click());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(ConfirmationPanelTest, ShortFormsTakeTheCaptionsOfTheLanguageOfTheMoment) {
    // No_Text has no Indonesian meaning: the key itself shows, as for any missing word.
    struct Case {
        Languages language;
        const char* expected;
    };
    for (const Case& c :
         {Case{Languages::English, "Reset?|Yes|No"}, Case{Languages::Indonesian, "Reset?|Ya|No_Text"}}) {
        // Set before the request, since the captions are chosen when the question is shown.
        setLanguage(c.language);
        panel->ShowConfirmationPanel("Reset?", note("yes"), note("no"));
        EXPECT_EQ(shown(), c.expected);
    }
    setLanguage(Languages::Arabic);
    panel->ShowConfirmationPanel("Reset?", note("yes"));
    // Arabic text is compared in the form dropped() gives, not with the raw word.
    EXPECT_EQ(panel->yesText->text(), dropped(kArabicYes));
}

TEST_F(ConfirmationPanelTest, WithNoDialogAnywhereInstanceLogsAndGivesNothing) {
    // Destroyed at once, so the lookup below cannot find an object still waiting to be removed.
    world.DestroyImmediate(panel->gameObject());
    log::Capture cap;
    EXPECT_EQ(ConfirmationPanel::Instance(), nullptr);
    EXPECT_TRUE(cap.containsError("Confirmation instance not found!!!!"));
}

}  // namespace
}  // namespace qv::apptest
