// The skip panels on the real gameplay scene, with its own videos and scripted animations: each
// sees the end of what it covers and hands over once, at once or its delay after the end (1, 9,
// 25 s), however many frames it sees the ended video meanwhile; a press during the wait skips
// at once and the delay then does nothing; the Idtiba' panel drops the end of the animation
// still running, so that its video never starts; the Ramal panel never skips by itself; the
// clothing rite runs again as the pilgrim's own; and nothing of a pending skip happens once the
// user has asked for another scene.
#include <gtest/gtest.h>

#include <string>

#include "app/rites/RiteSkipPanel.h"
#include "app/rites/UmraSteps.h"
#include "tests/app/rites/rite_steps_world.h"

namespace qv::apptest {
namespace {

using app::UmraSteps;

const std::string H = "/HaramCanvas/";

class SkipPanelsTest : public RiteStepsTest {
protected:
    void enter(int character = 0) {
        enterUmrah(character);
        at(H + (character == 0 ? "Maps/MapMaleEnglish" : "Maps/MapFemaleEnglish"))->SetActive(false);
    }
    bool videoEnded() { return videos().FinshedVedio(); }
    bool pending(const char* slot) { return at(H + slot)->GetComponent<app::rites::RiteSkipPanel>()->skipPending(); }
};

TEST_F(SkipPanelsTest, EachPanelHandsOverOnceAtItsDelayAfterTheEnd) {
    struct Case {
        const char* operation;  // the entry operation that shows the panel
        const char* slot;
        bool video;     // watches the video (else the animation)
        double delay;   // seconds after the end is seen
        bool endPanel;  // its hand-over opens the end-of-video panel
    };
    const Case cases[] = {
        {"Megat", "SkipPanel1", true, 0, true},          {"Nea1", "SkipPanel2", true, 1, true},
        {"Etpa3", "SkipPanel5", true, 9, true},          {"Lebas", "SkipPanel6", true, 25, true},
        {"HowStartTwaf", "SkipPanel3", false, 0, false}, {"BlackRock", "HajerAswadSkip", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        enter();
        ASSERT_TRUE(h.call(std::string("UmraSteps.") + c.operation));
        frames(1);
        ASSERT_TRUE(shown(H + c.slot));
        // The end: a video resting at its end (Idtiba' plays its video after its animation), or
        // the animation's timeline stopped, which its panel or its player takes in that frame.
        const bool idtiba = std::string(c.operation) == "Etpa3";
        if (c.video) {
            ASSERT_GT(secondsUntil([&] { return videoEnded(); }, idtiba ? 70 : 40), 0);
            EXPECT_TRUE(shown(H + c.slot) || c.delay == 0);
            const double took = c.delay == 0 ? 0 : secondsUntil([&] { return !shown(H + c.slot); }, c.delay + 1);
            EXPECT_NEAR(took, c.delay, 2 * kDt);
        } else {
            ASSERT_GT(secondsUntil([&] { return animationPlaying() == -1; }, 40), 0);
        }
        EXPECT_FALSE(shown(H + c.slot));
        EXPECT_EQ(shown(H + "EndVedioPanel"), c.endPanel);
        // Once: put away, the end-of-video panel does not come back while the video rests.
        at(H + "EndVedioPanel")->SetActive(false);
        runFor(30);
        EXPECT_FALSE(shown(H + "EndVedioPanel"));
    }
}

TEST_F(SkipPanelsTest, APressDuringTheWaitSkipsAtOnceAndTheDelayThenDoesNothing) {
    enter();
    UmraSteps::instance->Lebas();
    ASSERT_GT(secondsUntil([&] { return videoEnded(); }, 40), 0);
    runFor(5);
    ASSERT_TRUE(pending("SkipPanel6"));
    ASSERT_TRUE(h.click(H + "SkipPanel6/skipButton"));
    EXPECT_TRUE(shown(H + "EndVedioPanel"));
    EXPECT_FALSE(shown(H + "SkipPanel6"));
    at(H + "EndVedioPanel")->SetActive(false);
    runFor(25);
    EXPECT_FALSE(shown(H + "EndVedioPanel"));
}

TEST_F(SkipPanelsTest, SkippingIdtibaDropsTheEndOfItsAnimationSoItsVideoNeverStarts) {
    enter();
    UmraSteps::instance->Etpa3();
    frames(2);
    ASSERT_EQ(animationPlaying(), 4);
    ASSERT_TRUE(h.click(H + "SkipPanel5/skipButton"));
    EXPECT_EQ(animationPlaying(), -1);
    EXPECT_TRUE(shown(H + "EndVedioPanel"));
    runFor(25);
    EXPECT_NE(videoPlaying(), 3);
    EXPECT_NE(guide.playing(), "en03");
    // Its restart runs the Idtiba' rite again.
    ASSERT_TRUE(h.click(H + "EndVedioPanel/restartButton"));
    EXPECT_EQ(animationPlaying(), 4);
}

TEST_F(SkipPanelsTest, TheRamalPanelNeverSkipsByItself) {
    enter();
    // A video resting at its end is nothing to this panel. The rite videos outlast the Ramal
    // animation, so the video has ended before the rite starts.
    videos().PlayVedio(0);
    ASSERT_GT(secondsUntil([&] { return videoEnded(); }, 40), 0);
    UmraSteps::instance->Ramel();
    frames(1);
    ASSERT_TRUE(videoEnded());
    runFor(2);
    EXPECT_TRUE(shown(H + "SkipPanel7"));
    EXPECT_FALSE(shown(H + "EndVedioPanel"));
    ASSERT_TRUE(h.click(H + "SkipPanel7/skipButton"));
    EXPECT_FALSE(shown(H + "SkipPanel7"));
    EXPECT_TRUE(shown(H + "EndVedioPanel"));
    frames(1);
    ASSERT_TRUE(h.click(H + "EndVedioPanel/restartButton"));
    EXPECT_EQ(animationPlaying(), 3) << "the restart runs the Ramal rite again";
    EXPECT_TRUE(shown(H + "SkipPanel7"));
}

TEST_F(SkipPanelsTest, TheIntentionsRecorderIsOfferedOnceTheGuideHasSaidTheWords) {
    enter();
    UmraSteps::instance->Nea1();
    frames(2);
    EXPECT_FALSE(h.click(H + "SkipPanel2/recoredButton")) << "usable while the guide speaks";
    EXPECT_FALSE(shown(H + "SkipPanel2/tutorialTextButton"));
    runFor(2.1);  // the guide's clips are 2 s long
    EXPECT_TRUE(shown(H + "SkipPanel2/tutorialTextButton"));
    ASSERT_TRUE(h.click(H + "SkipPanel2/recoredButton"));
    EXPECT_FALSE(shown(H + "SkipPanel2"));
    EXPECT_TRUE(shown(H + "RecoredPanel"));
    // Shown again, the button waits for the guide again.
    at(H + "RecoredPanel")->SetActive(false);
    UmraSteps::instance->Nea1();
    frames(2);
    EXPECT_FALSE(h.click(H + "SkipPanel2/recoredButton"));
}

TEST_F(SkipPanelsTest, TheClothingRiteRestartsAsThePilgrimsOwn) {
    const struct {
        int character;
        const char* map;
        bool video;  // the man's rite is a video; the woman's a lesson on the idle figure
    } cases[] = {{0, "MapMaleEnglish", true}, {1, "MapFemaleEnglish", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        prefs::global().setInt(app::GameConstant::LebasLockKey, 1);
        enterUmrah(c.character);
        frames(1);
        // The intention's video rests at its end.
        videos().PlayVedio(1);
        ASSERT_GT(secondsUntil([&] { return videoEnded(); }, 40), 0);
        ASSERT_TRUE(h.click(H + "Maps/" + c.map + "/lebasButton"));
        EXPECT_TRUE(shown(H + "Lebas"));
        EXPECT_EQ(shown("/Pilgrims/femeleIdel"), !c.video);
        EXPECT_EQ(videoPlaying(), c.video ? 2 : -1);
        EXPECT_EQ(guide.playing(), "en02");
        // The woman's panel does not take the earlier clip's end for the end of her lesson.
        if (!c.video) {
            runFor(30);
            EXPECT_TRUE(shown(H + "SkipPanel6"));
            EXPECT_FALSE(shown(H + "EndVedioPanel"));
        }
        frames(1);
        ASSERT_TRUE(h.click(H + "SkipPanel6/skipButton"));
        EXPECT_FALSE(shown(H + "Lebas"));
        EXPECT_FALSE(shown("/Pilgrims/femeleIdel"));
        frames(1);
        ASSERT_TRUE(h.click(H + "EndVedioPanel/restartButton"));
        EXPECT_EQ(videoPlaying(), c.video ? 2 : -1);
        EXPECT_TRUE(shown(H + "SkipPanel6"));
        EXPECT_EQ(shown("/Pilgrims/femeleIdel"), !c.video);
        EXPECT_EQ(guide.playing(), "en02");
    }
}

TEST_F(SkipPanelsTest, TheFemaleClothingSkipGoesBackToTheMap) {
    enter(1);
    at("/Pilgrims/femeleIdel")->SetActive(true);
    at(H + "lebasFemaleSkip")->SetActive(true);
    frames(1);
    ASSERT_TRUE(h.click(H + "lebasFemaleSkip/skipButton"));
    EXPECT_FALSE(shown("/Pilgrims/femeleIdel"));
    EXPECT_TRUE(shown("/Cameras/FpsCamera"));
    EXPECT_TRUE(shown(H + "Maps/MapFemaleEnglish"));
    EXPECT_FALSE(shown(H + "lebasFemaleSkip"));
}

TEST_F(SkipPanelsTest, ThePendingSkipOfAPanelIsDroppedOnceTheUserLeaves) {
    enter();
    UmraSteps::instance->Nea1();
    ASSERT_GT(secondsUntil([&] { return videoEnded(); }, 40), 0);
    frames(1);
    ASSERT_TRUE(pending("SkipPanel2"));
    startLeaving();
    // The delay of 1 s runs out while the main scene loads behind the loading screen.
    runFor(3);
    EXPECT_FALSE(shown(H + "EndVedioPanel"));
    EXPECT_TRUE(openGate());
}

}  // namespace
}  // namespace qv::apptest
