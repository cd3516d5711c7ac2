// The quiz panel: a run asks exactly the questions of the user's language, whatever the other
// languages hold; the total points grow only by what a run scores beyond the stars already
// held; the question and answer labels of Arabic and Urdu stack their lines in reading order;
// and faults of the question data stop the quiz with an error line.
#include <gtest/gtest.h>

#include "app/localisation/LocalisedDigits.h"
#include "engine/prefs/store.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/text_layout.h"
#include "engine/text/font_registry.h"
#include "tests/app/quiz/quiz_test_world.h"

namespace qv::apptest {
namespace {

TEST_F(QuizTest, ARunAsksTheQuestionsOfTheUsersLanguageWhateverTheOthersHold) {
    auto& lists = levels->levalQuestions[1]->questionsData;
    lists[0].questions = {question("ar0", 2, 0), question("ar1", 2, 0), question("ar2", 2, 0)};
    lists[1].questions = {question("en0", 2, 0), question("en1", 2, 0), question("en2", 2, 0), question("en3", 2, 0)};
    build();
    for (const auto& [language, asked] : {std::pair{0, 3}, std::pair{1, 4}}) {
        SCOPED_TRACE(language);
        settings->settingData.language = language;
        open(1);
        for (int i = 0; i < asked; ++i) {
            EXPECT_EQ(quiz->textQuestion->text(), (language == 0 ? "ar" : "en") + std::to_string(i));
            EXPECT_FALSE(finish->gameObject()->activeSelf());
            answer(0, i + 1 < asked ? app::QuizPanel::kNextQuestionPause : app::QuizPanel::kResultPause);
        }
        EXPECT_TRUE(finish->gameObject()->activeSelf());
        EXPECT_FALSE(quiz->gameObject()->activeSelf());
        EXPECT_EQ(finish->pointText->text(),
                  app::localisedDigits(std::to_string(10 * asked), static_cast<app::Languages>(language)));
        finish->gameObject()->SetActive(false);
    }
}

TEST_F(QuizTest, TheTotalGrowsOnlyByWhatARunScoresBeyondTheStarsHeldBeforeIt) {
    build();
    const struct {
        int starsHeld;
        int right;  // of the three questions
        int gain;
    } cases[] = {{0, 2, 20}, {2, 3, 10}, {2, 1, 0}, {3, 3, 0}, {1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.starsHeld << " stars held, " << c.right << " right");
        prefs::global().setInt("KSccc4", c.starsHeld);
        prefs::global().setInt("QP", 100);
        open(4);
        EXPECT_EQ(quiz->savPoints, c.starsHeld);
        // The right answers of the three questions are 1, 0 and 2; a right one is given first.
        const int rightAnswers[] = {1, 0, 2};
        for (int i = 0; i < 3; ++i)
            answer(i < c.right ? rightAnswers[i] : (rightAnswers[i] + 1) % 2,
                   i < 2 ? app::QuizPanel::kNextQuestionPause : app::QuizPanel::kResultPause);
        EXPECT_EQ(prefs::global().getInt("QP", 0), 100 + c.gain);
        finish->gameObject()->SetActive(false);
    }
}

TEST_F(QuizTest, ArabicAndUrduQuestionsReadTheirLinesFromTheTopDown) {
    // The direction is set once, on the panel's first frame, in the language of the visit.
    for (const auto& [language, name] : {std::pair{3, "Urdu"}, std::pair{0, "Arabic"}, std::pair{2, "Indonesian"}}) {
        SCOPED_TRACE(name);
        settings->settingData.language = language;
        build();
        quiz->textQuestion->lineSpacing = -2.0f;
        for (const auto& label : quiz->answers) label->lineSpacing = -2.0f;
        open(0);
        EXPECT_EQ(quiz->textQuestion->lineSpacing, 1.0f);
        for (const auto& label : quiz->answers) EXPECT_EQ(label->lineSpacing, 1.0f);
        unbuild();
    }
    // What the spacing means on screen: the first line of a two-line Urdu question above its
    // second, as its reader reads them.
    render::GlyphCache cache;
    render::TextStyle style = render::labelStyle(text::FontRegistry::instance().find(text::kAmiriFont).get(), 48);
    settings->settingData.language = 3;
    build();
    open(0);
    style.lineSpacing = quiz->textQuestion->lineSpacing;
    const render::TextLayout laid = render::layoutText(cache, style, "پہلی سطر کے الفاظ اور دوسری سطر", {300, 400});
    ASSERT_GE(laid.lines.size(), 2u);
    EXPECT_LT(laid.lines[0].baseline, laid.lines[1].baseline);
}

TEST_F(QuizTest, FaultsOfTheQuestionDataStopTheQuizWithAnErrorLine) {
    auto& english = levels->levalQuestions[2]->questionsData[1].questions;
    english = {question("one answer", 1, 0), question("right answer out of range", 3, 3)};
    build();
    open(2);
    EXPECT_TRUE(h.expectLog("question 0 of quiz level 2 has 1 answers, not 2 or 3"));
    quiz->gameObject()->SetActive(false);

    quiz->currentIndex = 1;
    quiz->currentAnswer = 0;
    quiz->CheckAnswer();
    EXPECT_TRUE(h.expectLog("gives the right answer as 3, which is not one of its answers"));
    EXPECT_EQ(quiz->points, 0);

    levels->levalQuestions.resize(5);
    open(5);
    EXPECT_TRUE(h.expectLog("quiz level 5 does not exist: the question asset holds 5 levels"));
}

}  // namespace
}  // namespace qv::apptest
