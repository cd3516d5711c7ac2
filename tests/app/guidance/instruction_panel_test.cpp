// The instruction text: when each line of an instruction shows and what it holds, which label a
// language writes to, a new instruction abandoning the one being revealed, the setting that
// turns the text off, clearing the screen, faults of the data that leave the screen as it was,
// and the word-by-word reveal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/guidance/instructionPanel.h"
#include "app/shell/UIPanelsReference.h"
#include "engine/scenario/harness.h"
#include "engine/ui/text.h"
#include "tests/app/guidance/guidance_test_world.h"

namespace qv::apptest {
namespace {

using app::InstructionTimeData;

// What the two labels showed from a moment on.
struct Shown {
    // Seconds counted from the start of the watch, a whole number of frames.
    double at;
    std::string right;
    std::string left;
};

// Builds the text as the panel writes it, with a space before every word: words(6, 7) gives " w6
// w7". Both ends are included.
std::string words(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += " w" + std::to_string(i);
    return s;
}

// The source text of an instruction, without the leading space: numbered(3) gives "w1 w2 w3". Zero
// is handled apart because substr(1) on an empty string throws.
std::string numbered(int count) {
    return count == 0 ? std::string() : words(1, count).substr(1);
}

// The texts and timings are shared by the panels of a test, while make() builds a new panel each
// time and repoints panel, box, right and left to it. A test that makes several panels switches
// the old one off before making the next.
class InstructionPanelTest : public GuidanceTest {
protected:
    InstructionPanelTest() {
        texts = std::make_shared<app::CreateScriptableInstructions>();
        for (int language = 0; language < 4; ++language)
            times.push_back(std::make_shared<app::FillInstrusctionsData>());
        // Must come after the loop, because setInstruction writes into each timing asset already
        // in the list.
        setInstruction(0, numbered(12), {5, 2.0f});
    }

    // Instruction `index` reads `text` in every language and reveals `timing` in every language.
    void setInstruction(std::size_t index, const std::string& text, InstructionTimeData timing) {
        // The lists only grow here. Setting instruction 3 when only 0 exists leaves 1 and 2 as
        // default entries.
        if (texts->instructions.size() <= index) texts->instructions.resize(index + 1);
        texts->instructions[index].instructionLanguages.assign(4, text);
        for (auto& t : times) {
            if (t->instructionTimeData.size() <= index) t->instructionTimeData.resize(index + 1);
            t->instructionTimeData[index] = timing;
        }
    }

    // The panel made while the UI language is `language`.
    app::instructionPanel* make(int language, float startDelay = 1.5f) {
        // Set before the panel is activated, since the panel keeps the language it was made in.
        settings->settingData.language = language;
        // The root stays inactive until the labels, data and delay are assigned, so the panel
        // never starts with half of its fields.
        GameObject* root = inactive("Instructions");
        panel = root->AddComponent<app::instructionPanel>();
        // The box starts closed, so a test that finds it open knows that the panel opened it.
        box = world.createObject("Box", &root->transform(), false);
        right = world.createObject("Right", &box->transform())->AddComponent<ui::Text>();
        left = world.createObject("Left", &box->transform())->AddComponent<ui::Text>();
        panel->panel = Ref<GameObject>(box);
        panel->instructionText1 = Ref<ui::Text>(right);
        panel->instructionLeftText = Ref<ui::Text>(left);
        panel->createScriptableInstructions = texts;
        panel->fillInstrusctions = times;
        panel->strtDelay = startDelay;
        root->SetActive(true);
        return panel;
    }

    // Each change of the labels over the next `seconds`, with its time from now.
    std::vector<Shown> watch(double seconds) {
        std::vector<Shown> seen;
        // The labels' present contents are the baseline, so text already on screen is not reported
        // as a change.
        std::string r = right->text(), l = left->text();
        // Adding a half rounds to the nearest frame; plain truncation could lose one when the
        // division falls just short of a whole number.
        const int count = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 1; i <= count; ++i) {
            frames(1);
            // Compared once a frame, so a clear and a write within the same frame count as one
            // change.
            if (right->text() != r || left->text() != l) {
                r = right->text();
                l = left->text();
                seen.push_back({i * kDt, r, l});
            }
        }
        return seen;
    }

    std::shared_ptr<app::CreateScriptableInstructions> texts;
    std::vector<std::shared_ptr<app::FillInstrusctionsData>> times;
    app::instructionPanel* panel = nullptr;
    GameObject* box = nullptr;
    ui::Text* right = nullptr;
    ui::Text* left = nullptr;
    scenario::Harness h{world};
};

// A line shows at `at` seconds (to within a frame) with `text` on the right-hand label.
struct Line {
    double at;
    std::string text;
};

struct ScheduleCase {
    const char* what;
    std::string text;
    InstructionTimeData timing;
    float startDelay;
    // In order of showing, and never empty, because the length of the watch is taken from the last
    // one.
    std::vector<Line> lines;
};

// The first full line waits for the start delay, a middle line for one pause and the last line for
// two. Twelve words at five a line with a pause of 2 therefore show at 1.5, 3.5 and 7.5 seconds. A
// text that fits in one line skips the start delay and shows after a single pause, at 2.0.
TEST_F(InstructionPanelTest, EachLineShowsOnScheduleAndReplacesTheOneBefore) {
    const ScheduleCase cases[] = {
        {"twelve words, five a line",
         numbered(12),
         {5, 2.0f},
         1.5f,
         {{1.5, words(1, 5)}, {3.5, words(6, 10)}, {7.5, words(11, 12)}}},
        {"two full lines: the last one two pauses after the first",
         numbered(10),
         {5, 2.0f},
         1.5f,
         {{1.5, words(1, 5)}, {5.5, words(6, 10)}}},
        {"another pace", numbered(7), {3, 1.0f}, 0.5f, {{0.5, words(1, 3)}, {1.5, words(4, 6)}, {3.5, words(7, 7)}}},
        {"exactly one line: after the pause, not the start delay", numbered(5), {5, 2.0f}, 1.5f, {{2.0, words(1, 5)}}},
        {"less than a line", numbered(3), {5, 2.0f}, 1.5f, {{2.0, words(1, 3)}}},
        {"an empty text is one empty word", "", {5, 2.0f}, 1.5f, {{2.0, " "}}},
        {"a line break is a space between two words", "w1\nw2 w3", {2, 1.0f}, 1.5f, {{1.5, words(1, 2)}, {3.5, " w3"}}},
        {"two spaces make an empty word", "w1  w2", {5, 1.0f}, 1.5f, {{1.0, " w1  w2"}}},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.what);
        setInstruction(1, c.text, c.timing);
        make(0, c.startDelay)->ShowInstrction(1);
        // Goes on for two pauses and a second after the last expected line, 12.5 seconds in the
        // first case, so that a surplus line would be caught.
        const std::vector<Shown> seen = watch(c.lines.back().at + 2 * c.timing.timeBetweenLines + 1);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // same number.
        ASSERT_EQ(seen.size(), c.lines.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // One frame of tolerance, with a little over for rounding.
            EXPECT_NEAR(seen[i].at, c.lines[i].at, 1.01 * kDt) << "line " << i;
            EXPECT_EQ(seen[i].right, c.lines[i].text) << "line " << i;
        }
        // Switches this panel off before the next case builds its own.
        panel->gameObject()->SetActive(false);
    }
}

TEST_F(InstructionPanelTest, ArabicAndUrduWriteTheRightHandLabelEnglishAndIndonesianTheLeft) {
    setInstruction(0, "one two", {5, 1.0f});
    const struct {
        int language;
        bool rightHand;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        make(c.language);
        // The language is the one the panel was made in, whatever the settings say later.
        settings->settingData.language = c.rightHand ? 1 : 0;
        panel->ShowInstrction(0);
        // Two words fit in one line, so they show after the pause of 1.0 second; 1.1 is just past
        // it.
        runFor(1.1);
        EXPECT_EQ(c.rightHand ? right->text() : left->text(), " one two");
        EXPECT_EQ(c.rightHand ? left->text() : right->text(), "");
        panel->gameObject()->SetActive(false);
    }
}

TEST_F(InstructionPanelTest, AnotherInstructionAbandonsTheOneBeingRevealedAtOnce) {
    setInstruction(3, numbered(12), {5, 2.0f});
    setInstruction(4, "a b c d e f", {5, 2.0f});
    make(1);
    panel->ShowInstrction(3);
    // Half a second after the first line at 1.5 and well before the second at 3.5.
    runFor(2.0);
    ASSERT_EQ(left->text(), words(1, 5));
    panel->ShowInstrction(4);
    // Checked without running a frame: the label is cleared inside the call itself.
    EXPECT_EQ(left->text(), "");
    const std::vector<Shown> seen = watch(10);
    // The old lines were due 1.5 and 5.5 seconds from now, the very moments the new ones are, so
    // the texts are what prove that the first reveal was dropped.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].at, 1.5, 1.01 * kDt);
    EXPECT_EQ(seen[0].left, " a b c d e");
    EXPECT_NEAR(seen[1].at, 5.5, 1.01 * kDt);
    EXPECT_EQ(seen[1].left, " f");
}

TEST_F(InstructionPanelTest, WithTheInstructionTextOffAskingChangesNothingOnScreen) {
    setInstruction(1, "other words", {5, 1.0f});
    make(0);
    panel->ShowInstrction(0);
    runFor(2.0);
    ASSERT_EQ(right->text(), words(1, 5));
    settings->settingData.instrection = 0;
    panel->ShowInstrction(1);
    // The request is still recorded even though nothing is shown.
    EXPECT_EQ(panel->indexInstruction, 1);
    EXPECT_EQ(right->text(), words(1, 5));
    EXPECT_TRUE(box->activeSelf());

    panel->RemoveInstruction();
    panel->ShowInstrction(1);
    // Longer than the one-second pause of instruction 1 and past the moment when the second line
    // of instruction 0 was due, so either would have shown by now.
    runFor(3);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(right->text(), words(1, 5));
}

TEST_F(InstructionPanelTest, ShowingOpensTheBoxAndTheRegistrySlotClearingHidesOnlyTheBox) {
    // Starts hidden, so that showing an instruction has to open it as well as the box.
    GameObject* slot = world.createObject("InstructionPanel", nullptr, false);
    GameObject* registry = inactive("Registry");
    registry->AddComponent<app::UIPanelsReference>()->InstructionPanel = Ref<GameObject>(slot);
    registry->SetActive(true);
    make(0);
    panel->ShowInstrction(0);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_TRUE(slot->activeSelf());
    runFor(2.0);
    panel->RemoveInstruction();
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(slot->activeSelf());
    // The text stays, and the reveal has stopped.
    EXPECT_EQ(right->text(), words(1, 5));
    // The remaining lines were due 1.5 and 5.5 seconds after the clearing; eight seconds cover
    // both.
    EXPECT_TRUE(watch(8).empty());
}

TEST_F(InstructionPanelTest, AFaultOfTheDataIsOneErrorLineAndLeavesTheScreenAsItWas) {
    const struct {
        const char* what;
        int index;
        int language;
        const char* logged;
    } cases[] = {
        {"an instruction beyond the texts", 7, 0, "instruction 7 does not exist: the texts hold 3"},
        {"a language the text lacks", 1, 3, "instruction 1 has no text in language 3"},
        {"no timing for it", 2, 0, "has no timing: the timing asset holds 2 entries"},
        {"a line of no words", 1, 0, "wordsInLine is 0, and a line needs at least 1 word"},
    };
    setInstruction(1, "never shown", {0, 1.0f});
    // Adds a third text while the timing assets keep their two entries, which makes instruction 2
    // the one without timing.
    texts->instructions.resize(3);
    // Leaves only languages 0 and 1, so language 3 is missing from instruction 1.
    texts->instructions[1].instructionLanguages.resize(2);
    texts->instructions[2].instructionLanguages.assign(4, "no timing");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.index == 1 && c.language == 0) texts->instructions[1].instructionLanguages.assign(4, "never shown");
        make(c.language);
        // A good instruction goes first, so that there is an open box and a line of text for the
        // fault to leave alone. Languages 0 and 3 both write the right-hand label, the one
        // compared.
        panel->ShowInstrction(0);
        runFor(2.0);
        const std::string before = right->text();
        ASSERT_FALSE(before.empty());
        panel->ShowInstrction(c.index);
        EXPECT_TRUE(h.expectLog(c.logged)) << c.logged;
        EXPECT_TRUE(box->activeSelf());
        EXPECT_EQ(right->text(), before);
        panel->gameObject()->SetActive(false);
    }
}

TEST_F(InstructionPanelTest, TheWordByWordRevealGrowsALineOfUpToSevenWordsOnTheRightHandLabel) {
    // Made in English on purpose: this reveal writes the right-hand label even where
    // ShowInstrction would use the left. The value is the pause before each word.
    make(1)->time = 0.5f;
    panel->StartCoroutine(panel->ShowTextCummulative({"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9"}));
    // Nine words at half a second each end at 4.5 seconds, and the rest of the watch would show
    // any further change.
    const std::vector<Shown> seen = watch(6);
    ASSERT_EQ(seen.size(), 9u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].at, 0.5 * double(i + 1), 1.01 * kDt);
        const int n = static_cast<int>(i) + 1;
        // Words 1 to 7 build up one line; the eighth starts afresh, so step 8 shows " w8" and step
        // 9 " w8 w9".
        EXPECT_EQ(seen[i].right, n <= 7 ? words(1, n) : words(8, n));
        EXPECT_EQ(seen[i].left, "");
    }
}

}  // namespace
}  // namespace qv::apptest
