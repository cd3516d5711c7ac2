// How each rite begins and how the tour goes back to walking, on the real gameplay scene: each
// operation's visible changes (panels, cameras and pilgrims shown and hidden, the guide clip
// playing), the video or scripted animation it starts on the scene's players, the instructions
// it asks for, the trigger it switches on; the Idtiba' video only after its animation; the
// end-of-video panel's restart running the rite again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/rites/UmraSteps.h"
#include "app/rites/ViedeoEnding.h"
#include "tests/app/rites/rite_steps_world.h"

namespace qv::apptest {
namespace {

using app::UmraSteps;
using Strings = std::vector<std::string>;

// Root of the canvas paths below. The table joins it with a panel name to get the full path.
const std::string H = "/HaramCanvas/";
const std::string kMap = H + "Maps/MapMaleEnglish";
// The table rows write this male path for the chosen pilgrim's model. The loop swaps in the female
// path when a case enters with character 1, so a row for either pilgrim can list kModel.
const std::string kModel = "/Pilgrims/TpsCharacter/MalePilgrim";  // the chosen pilgrim's model
const std::string kWalking = "/Pilgrims/TpsCharacter";
const std::string kIhram = "/Pilgrims/Eharamcharacter";
const std::string kTps = "/Cameras/TpsCamera";
const std::string kVideoCamera = "/Cameras/VedioCamera";
const std::string kArrows = "/Haram/Arrows";
// The order matters: Case::trigger is an index into this array, so 0 is the Rukn Yamani trigger
// and 1 the Black Stone trigger.
const std::string kTriggers[] = {"/Haram/Triggers/RuknYamaniTrigger", "/Haram/Triggers/BlackStoneTrigger"};

class UmraStepsTest : public RiteStepsTest {
public:
    // Walking with every panel an operation may take down put up, no skip panel or trigger, the
    // guide saying clip 11.
    void walkingWithEverythingUp() {
        // A panel that was already down would pass a "hidden" check without the operation doing
        // anything, so each one starts up.
        for (const char* p : {"ControlsPanel", "ButtonsPanel", "Lebas", "TwaffPanel", "Suna2Panel", "RecoredPanel"})
            at(H + p)->SetActive(true);
        on({kIhram, kVideoCamera, kArrows, kMap, kModel, kTps, kWalking});
        // Both triggers start off, so one found on afterwards was switched on by the operation.
        off({kTriggers[0], kTriggers[1]});
        // A clip is already running, so an operation whose row expects "stopped" has to silence
        // it.
        guide.player->PlayByIndex(11);
        frames(1);
    }
};

// One row per operation. Each row enters the scene afresh, puts everything up, applies its own
// exceptions, calls the operation by name and then compares panels, voice, video, animation,
// instructions and triggers with the row.
TEST_F(UmraStepsTest, EachOperationMakesItsChangesAndAsksForItsClips) {
    struct Case {
        const char* operation;
        // Passed to enterUmrah; 0 checks the male model, any other value the female one.
        int character;
        // Runs after walkingWithEverythingUp and undoes part of it, mostly taking down what the
        // operation must show, so that a "shown" check cannot pass by default.
        std::function<void(UmraStepsTest&)> before;
        // Only the listed paths are checked; an object missing from both lists may end up either
        // way.
        Strings shown, hidden;
        std::string voice;
        // The defaults let a row stop early. The Etpa3 row ends at animation 4, so it expects no
        // instructions and no trigger.
        int video = -1, animation = -1;  // started by the operation; -1: none
        std::vector<int> instructions = {};
        // Index into kTriggers. With -1 neither index matches, so both triggers must be off.
        int trigger = -1;
    };
    auto none = [](UmraStepsTest&) {};
    const Strings skips = {H + "SkipPanel3", H + "HajerAswadSkip"};
    // Rows are filled by position. Megat's ends "en00", 0, -1, {0}: guide clip en00, video 0, no
    // animation, instruction 0, and by default no trigger.
    const std::vector<Case> cases = {
        {"Megat",
         0,
         none,
         {H + "SkipPanel1", kVideoCamera},
         {H + "ControlsPanel", H + "ButtonsPanel", kModel, kIhram},
         "en00",
         0,
         -1,
         {0}},
        {"Nea1", 0, none, {H + "SkipPanel2"}, {kIhram, H + "Lebas", H + "ButtonsPanel"}, "en01", 1, -1, {1}},
        {"Lebas",
         0,
         [](UmraStepsTest& t) { t.off({kIhram}); },
         {kIhram, H + "SkipPanel6"},
         {kTps, H + "ButtonsPanel", H + "ControlsPanel"},
         "en02",
         2,
         -1,
         {2}},
        {"LebasFemale",
         1,
         none,
         {H + "SkipPanel6", kIhram},
         {kTps, H + "ButtonsPanel", H + "ControlsPanel"},
         "en02",
         -1,
         -1,
         {2}},
        {"Etpa3",
         0,
         [](UmraStepsTest& t) { t.off({kIhram}); },
         {kIhram, H + "SkipPanel5"},
         {H + "ButtonsPanel", H + "ControlsPanel", kTps, kVideoCamera, kArrows},
         "en11",
         -1,
         4},
        {"HowStartTwaf",
         0,
         none,
         {H + "SkipPanel3"},
         {kIhram, H + "RecoredPanel", H + "ControlsPanel", H + "ButtonsPanel", kTps, kModel, kVideoCamera, kArrows},
         "en04",
         -1,
         0,
         {4}},
        {"RuknYmani",
         0,
         none,
         {H + "HajerAswadSkip"},
         {kMap, kTps, kModel, H + "ControlsPanel", H + "ButtonsPanel", kArrows},
         "en07",
         -1,
         2,
         {7},
         0},
        // The Black Stone leaves the pilgrim model as it is; Maqam Ibrahim shows it.
        {"BlackRock",
         0,
         none,
         {H + "HajerAswadSkip", kModel},
         {kMap, kTps, H + "ControlsPanel", H + "ButtonsPanel", kArrows},
         "en06",
         -1,
         1,
         {6},
         1},
        {"MugamIbrahim",
         0,
         [](UmraStepsTest& t) { t.off({kModel}); },
         {kModel, H + "HajerAswadSkip", kMap},
         {kTps, H + "ControlsPanel", H + "ButtonsPanel", kArrows},
         "en08",
         -1,
         5,
         {8}},
        {"Ramel",
         0,
         none,
         {H + "SkipPanel7"},
         {kMap, kTps, kModel, H + "ControlsPanel", H + "ButtonsPanel", H + "Suna2Panel", kArrows},
         "en05",
         -1,
         3,
         {5}},
        // Back to walking: every skip panel goes, and with it the guide voice, before clip 9.
        {"StartTwafPlayer",
         0,
         [&](UmraStepsTest& t) {
             // walkingWithEverythingUp leaves the skip panels alone, so they are raised here;
             // otherwise finding them hidden would prove nothing.
             t.on(skips);
             t.off({kModel, kTps, kArrows, H + "ControlsPanel", H + "ButtonsPanel"});
         },
         {kTps, kModel, H + "ControlsPanel", H + "ButtonsPanel", kArrows},
         {kVideoCamera, H + "TwaffPanel", H + "RecoredPanel", kMap, H + "SkipPanel3", H + "HajerAswadSkip"},
         "en09"},
        {"TwafPlayer",
         0,
         [&](UmraStepsTest& t) {
             t.on(skips);
             // Takes down the walking pilgrim's parent object, where the row above takes down only
             // the model: the two operations are checked for showing different objects.
             t.off({kWalking, kTps, kArrows, H + "ControlsPanel", H + "ButtonsPanel"});
         },
         {kTps, kWalking, H + "ControlsPanel", H + "ButtonsPanel", kArrows},
         {kVideoCamera, H + "TwaffPanel", H + "RecoredPanel", kMap, H + "SkipPanel3", H + "HajerAswadSkip"},
         "stopped"},
        // The user skipped: the in-game buttons go, and the stick, put away while the skip row
        // showed, stays away until a step hands back to walking.
        {"Skip",
         0,
         [](UmraStepsTest& t) {
             // The skip panel is up, as when the user presses skip, so the operation has to take
             // it down.
             t.on({H + "SkipPanel1"});
             t.off({kModel, kTps, kArrows});
         },
         {kArrows, kTps, kModel},
         {H + "RecoredPanel", H + "ButtonsPanel", H + "SkipPanel1", kVideoCamera, H + "ControlsPanel"},
         "stopped"},
        {"SkipRamel",
         0,
         [](UmraStepsTest& t) {
             t.off({kWalking, kTps, kArrows});
         },
         {H + "EndVedioPanel", kWalking, kTps, kArrows},
         {H + "ButtonsPanel"},
         "stopped"},
        {"SkipEtpa3",
         0,
         [](UmraStepsTest& t) {
             t.off({kModel, kTps, kArrows});
         },
         {H + "EndVedioPanel", kModel, kTps, kArrows},
         {kVideoCamera, H + "ButtonsPanel"},
         "stopped"},
        {"RemoveMugamIbrahim", 0, none, {}, {}, "stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Entering again for each row keeps panels, clips and players left by the previous
        // operation out of this one.
        enterUmrah(c.character);
        walkingWithEverythingUp();
        // Must follow walkingWithEverythingUp, which would otherwise put back what the row has
        // just taken down.
        c.before(*this);
        // Last step before the call, so that only instructions asked for by the operation itself
        // are compared.
        forgetAsked();
        ASSERT_TRUE(h.call(std::string("UmraSteps.") + c.operation));
        const std::string model = c.character == 0 ? kModel : "/Pilgrims/TpsCharacter/FemalePilgrim";
        for (const std::string& p : c.shown) EXPECT_TRUE(shown(p == kModel ? model : p)) << p << " is not shown";
        for (const std::string& p : c.hidden) EXPECT_FALSE(shown(p == kModel ? model : p)) << p << " is not hidden";
        EXPECT_EQ(voice(), c.voice);
        EXPECT_EQ(videoPlaying(), c.video);
        EXPECT_EQ(animationPlaying(), c.animation);
        EXPECT_EQ(instructionsAsked(), c.instructions);
        // Checks both triggers for each row: for RuknYmani (trigger 0) the first must be on and
        // the second off.
        for (int t = 0; t < 2; ++t) EXPECT_EQ(shown(kTriggers[t]), t == c.trigger) << kTriggers[t];
    }
}

// Follows Etpa3 over time: animation 4 with clip en11 first, then, once the animation ends, video
// 3 with clip en03 and instruction 3.
TEST_F(UmraStepsTest, IdtibaSetsItsQuizLevelAndPlaysItsVideoOnlyOnceItsAnimationHasEnded) {
    enterUmrah();
    walkingWithEverythingUp();
    forgetAsked();
    UmraSteps::instance->Etpa3();
    EXPECT_EQ(quizLevel(), 3);
    // The instruction belongs to the video, so none may be asked for while the animation is only
    // starting.
    EXPECT_EQ(instructionsAsked(), std::vector<int>{});
    // Ten seconds in, the animation must still be running and the video must not have started.
    runFor(10);
    EXPECT_EQ(animationPlaying(), 4);
    EXPECT_EQ(videoPlaying(), -1);
    EXPECT_EQ(guide.playing(), "en11");
    // Waits at most 20 more seconds for the animation to end. It is an ASSERT because the checks
    // below only make sense after that end.
    ASSERT_GT(secondsUntil([&] { return animationPlaying() == -1; }, 20), 0);
    EXPECT_EQ(videoPlaying(), 3);
    EXPECT_EQ(guide.playing(), "en03");
    EXPECT_EQ(instructionsAsked(), std::vector<int>{3});
    EXPECT_TRUE(shown(kVideoCamera));
    // The finished animation's own object must be gone, or it would stay in the scene behind the
    // video.
    EXPECT_FALSE(shown(animations().animationObject[4]->path()));
}

// Each skip leaves the end-of-video panel up; its restart button must close that panel and start
// the animation of the rite just skipped, not another one's.
TEST_F(UmraStepsTest, TheEndOfVideoPanelsRestartRunsTheRiteAgain) {
    // The animation numbers match the Ramel and Etpa3 rows of the table above: 3 and 4.
    const struct {
        const char* skip;
        int animation;
    } cases[] = {{"SkipRamel", 3}, {"SkipEtpa3", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skip);
        enterUmrah();
        at(kMap)->SetActive(false);
        ASSERT_TRUE(h.call(std::string("UmraSteps.") + c.skip));
        frames(1);
        ASSERT_TRUE(h.click(H + "EndVedioPanel/restartButton"));
        EXPECT_FALSE(shown(H + "EndVedioPanel"));
        EXPECT_EQ(animationPlaying(), c.animation);
    }
}

// Holds the callback that HowStartTwaf leaves on the animation player, leaves the scene, then
// calls it. It must neither crash nor log a line.
TEST_F(UmraStepsTest, AnAnimationsCallbackOutlivingTheSceneDoesNothing) {
    enterUmrah();
    UmraSteps::instance->HowStartTwaf();
    // A copy, not a reference: it has to remain callable after the player it came from has gone
    // with its scene.
    const std::function<void()> callback = animations().SkipCallback;
    // Calling an empty std::function throws, so the test stops here if no callback was set.
    ASSERT_TRUE(callback);
    ASSERT_TRUE(world.scenes().LoadScene(app::GameConstant::MainSceneName));
    frames(1);
    // Capture starts after the scene change, so lines logged by the loading itself do not count.
    log::Capture cap;
    callback();
    EXPECT_TRUE(cap.lines().empty());
}

}  // namespace
}  // namespace qv::apptest
