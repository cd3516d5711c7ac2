// The quiz result: the stars a score earns, the star key of the level overwritten by each
// result, the key each passed level unlocks (and the female pilgrim's Tawaf), nothing unlocked
// by a score of 0, the rite map asked to refresh, and a result panel with too few star images.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/store.h"
#include "tests/app/quiz/quiz_test_world.h"

namespace qv::apptest {
namespace {

int shownStars(const app::FinishQuiz& f) {
    int n = 0;
    for (const auto& star : f.stars) n += star->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

TEST_F(QuizTest, AScoreEarnsItsStarsAndTheLastResultOfALevelIsKeptEvenWhenLower) {
    build();
    finish->gameObject()->SetActive(true);
    const struct {
        int points;
        int stars;
    } cases[] = {{30, 3}, {21, 3}, {20, 2}, {11, 2}, {10, 1}, {1, 1}, {0, 0}, {-10, 0}, {60, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(app::FinishQuiz::StarsFor(c.points), c.stars);
        finish->SetPointText(c.points, 3);
        EXPECT_EQ(shownStars(*finish), c.stars);
        EXPECT_EQ(prefs::global().getInt("KSccc3", -1), c.stars);
        EXPECT_EQ(finish->pointText->text(), std::to_string(c.points));
        EXPECT_EQ(finish->statusText->text(), c.stars ? "Congratulation _Text" : "FailQuiz_Text");
    }
}

TEST_F(QuizTest, APassedLevelUnlocksTheNextRiteAndAFailedOneChangesNoKey) {
    const char* const keys[] = {"N1", "leab", "Etpa3", "Ramell", "CompleteTwaf"};
    const struct {
        int level;
        int character;
        std::vector<std::string> unlocked;
    } cases[] = {
        {0, 0, {"N1"}},     {1, 0, {"leab"}},         {2, 0, {"Etpa3"}}, {2, 1, {"Etpa3", "CompleteTwaf"}},
        {3, 0, {"Ramell"}}, {4, 0, {"CompleteTwaf"}}, {5, 0, {}},        {5, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", character " << c.character);
        prefs::global().openInMemory();
        build(c.character);
        finish->gameObject()->SetActive(true);
        finish->SetPointText(0, c.level);
        for (const char* key : keys) EXPECT_FALSE(prefs::global().hasKey(key)) << key;
        finish->SetPointText(10, c.level);
        for (const char* key : keys) {
            const bool expected = std::find(c.unlocked.begin(), c.unlocked.end(), key) != c.unlocked.end();
            EXPECT_EQ(prefs::global().getInt(key, 0), expected ? 1 : 0) << key;
        }
        // A later failure takes the stars, never the unlocked rite.
        finish->SetPointText(0, c.level);
        EXPECT_EQ(prefs::global().getInt("KSccc" + std::to_string(c.level), -1), 0);
        for (const std::string& key : c.unlocked) EXPECT_EQ(prefs::global().getInt(key, 0), 1) << key;
        unbuild();
    }
}

TEST_F(QuizTest, TheResultAsksTheMapOfThePilgrimAndLanguageToRefreshAndSaysWhenItCannot) {
    settings->settingData.language = 2;
    build(1);
    finish->gameObject()->SetActive(true);
    // The map panels made here carry no map component.
    finish->SetPointText(0, 0);
    EXPECT_TRUE(h.expectLog("FinishQuiz: /Maps/Map12 has no Map to SetStars"));
    finish->SetPointText(20, 0);
    EXPECT_TRUE(h.expectLog("FinishQuiz: /Maps/Map12 has no Map to InitLocks"));

    // Its map button shows that map.
    frames(1);
    const scenario::Result tapped = h.click(finish->mapButton->gameObject()->path());
    ASSERT_TRUE(tapped) << tapped.message;
    EXPECT_TRUE(currentMap()->activeSelf());
    EXPECT_FALSE(finish->gameObject()->activeSelf());
}

TEST_F(QuizTest, AResultPanelWithTooFewStarImagesShowsThoseItHasAndSaysSo) {
    build();
    finish->stars.resize(2);
    finish->gameObject()->SetActive(true);
    finish->SetPointText(30, 5);
    EXPECT_EQ(shownStars(*finish), 2);
    EXPECT_TRUE(h.expectLog("3 stars to show, but 2 star images"));
    EXPECT_EQ(prefs::global().getInt("KSccc5", 0), 3);
}

}  // namespace
}  // namespace qv::apptest
