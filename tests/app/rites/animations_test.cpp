// The scripted-animation manager on real timeline players: an animation's end runs the rite's
// callback once, in the first frame its timeline has stopped and after every animation is
// hidden, unless a skip panel asking FinshedVedio took the end first; a skip before the end
// still leads to the callback, unless isPlaying was cleared first; a new animation replaces
// the one running.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/rites/AnimationSceneManager.h"
#include "engine/anim/timeline.h"
#include "engine/core/log.h"
#include "engine/scene/anim/timeline_player.h"
#include "tests/app/rites/rites_test_world.h"

namespace qv::apptest {
namespace {

using app::AnimationSceneManager;

// A skip panel's per-frame question, while `watching`.
class Watcher : public Component {
public:
    bool watching = false;
    int ends = 0;
    void onUpdate() override {
        if (watching && AnimationSceneManager::instance->FinshedVedio()) ++ends;
    }
};

// A timeline of `seconds` that shows the animation's marker.
std::shared_ptr<anim::Timeline> showing(double seconds) {
    auto t = std::make_shared<anim::Timeline>();
    t->activationTracks.push_back({"Marker", {{0, seconds}}, anim::PostPlayback::Revert});
    std::string error;
    EXPECT_TRUE(anim::prepareTimeline(*t, error)) << error;
    return t;
}

class AnimationsTest : public RitesTest {
protected:
    // The watcher is enabled first, so that it asks before the manager checks in each frame.
    AnimationsTest() {
        watcher = spawn<Watcher>("SkipPanel");
        GameObject* o = inactive("AnimationSceneManager");
        manager = o->AddComponent<AnimationSceneManager>();
        for (double seconds : {1.0, 1.5, 2.0}) {
            GameObject* a = inactive("Animation" + std::to_string(manager->animationObject.size()));
            auto* p = a->AddComponent<TimelinePlayer>();
            p->timeline = showing(seconds);
            inactive("Marker", a);
            manager->animationObject.emplace_back(a);
            manager->playebale.emplace_back(p);
            players.push_back(p);
        }
        o->SetActive(true);
    }

    bool shown(int i) const { return manager->animationObject[i]->activeSelf(); }

    // Runs frames until the callback has run or `seconds` have passed; the frames it took.
    int untilCalled(const int& calls, double seconds) {
        int n = 0;
        while (calls == 0 && n < seconds * 60) {
            frames(1);
            ++n;
        }
        return n;
    }

    Watcher* watcher = nullptr;
    AnimationSceneManager* manager = nullptr;
    std::vector<TimelinePlayer*> players;
};

TEST_F(AnimationsTest, TheEndRunsTheCallbackOnceInTheFirstFrameTheTimelineHasStopped) {
    int calls = 0;
    bool hiddenFirst = false;
    bool stoppedBefore = false;
    manager->ActiveAnimation(1, true, [&] {
        ++calls;
        hiddenFirst = !shown(0) && !shown(1) && !shown(2);
    });
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_EQ(manager->currentIndex, 1);
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(players[1]->isPlaying());
    // The frame before the callback is the one in which the timeline stopped.
    while (calls == 0 && players[1]->time() < 5) {
        stoppedBefore = !players[1]->isPlaying();
        frames(1);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(stoppedBefore);
    EXPECT_TRUE(hiddenFirst);
    EXPECT_FALSE(manager->isPlaying);
    runFor(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(manager->FinshedVedio());
}

TEST_F(AnimationsTest, ASkipPanelAskingFirstTakesTheEndAndTheCallbackDoesNotRun) {
    int calls = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        watcher->ends = 0;
        watcher->watching = true;
        manager->ActiveAnimation(0, true, [&] { ++calls; });
        runFor(2);
        EXPECT_EQ(watcher->ends, 1) << "true once per started animation";
        EXPECT_FALSE(manager->FinshedVedio());
        EXPECT_EQ(calls, 0);
        // The panel's own Skip hides the animations; the manager leaves them as they are.
        EXPECT_TRUE(shown(0));
        manager->InActiveAllAnimation();
    }
}

TEST_F(AnimationsTest, ASkipBeforeTheEndLeadsToTheCallbackUnlessIsPlayingWasClearedFirst) {
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "isPlaying cleared first" : "only hidden");
        int calls = 0;
        manager->ActiveAnimation(2, true, [&] { ++calls; });
        runFor(0.5);
        if (cleared) manager->isPlaying = false;
        manager->InActiveAllAnimation();
        EXPECT_FALSE(players[2]->isPlaying());
        frames(1);
        EXPECT_EQ(calls, cleared ? 0 : 1);
        runFor(3);
        EXPECT_EQ(calls, cleared ? 0 : 1);
    }
}

TEST_F(AnimationsTest, AnotherAnimationReplacesTheOneRunningAndItsCallback) {
    int first = 0, second = 0;
    manager->ActiveAnimation(0, true, [&] { ++first; });
    runFor(0.5);
    manager->ActiveAnimation(2, true, [&] { ++second; });
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(players[0]->isPlaying());
    EXPECT_TRUE(shown(2));
    untilCalled(second, 5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // An index outside the arrays is told; nothing starts and nothing is called.
    log::Capture capture;
    manager->ActiveAnimation(3, true, [&] { ++first; });
    EXPECT_TRUE(capture.containsError("there is no animation 3 (animationObject holds 3, playebale 3)"));
    EXPECT_FALSE(manager->isPlaying);
    runFor(1);
    EXPECT_EQ(first, 0);
}

}  // namespace
}  // namespace qv::apptest
