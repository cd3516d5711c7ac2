// Scene loading through builders: synchronous replacement, the asynchronous 0.9 hold,
// persistence across loads, and failures that keep the old scene.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

using namespace qv;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Registers a scene whose builder adds one root object and reports success. The tests tell which
// scene is loaded by looking that root up by path.
void addNamedScene(World& w, const std::string& name, int index, const std::string& rootName) {
    // The name is captured by value because the builder runs later, at load time, when a string
    // made for this call would already be gone.
    w.scenes().addScene(name, index, [rootName](Scene& into, std::string&) {
        into.addRoot(std::make_unique<GameObject>(rootName));
        return true;
    });
}

}  // namespace

TEST(SceneLoading, SynchronousLoadByNameAndBuildNumber) {
    World w;
    addNamedScene(w, "start", 0, "StartRoot");
    addNamedScene(w, "MainScne", 1, "MainRoot");
    ASSERT_TRUE(w.scenes().LoadScene(0));
    EXPECT_EQ(w.activeScene().name(), "start");
    ASSERT_TRUE(w.scenes().LoadScene("MainScne"));
    EXPECT_EQ(w.activeScene().buildIndex(), 1);
    EXPECT_NE(w.findByPath("/MainRoot"), nullptr);
    // The old root must be gone as well: the load replaces the scene rather than adding to it.
    EXPECT_EQ(w.findByPath("/StartRoot"), nullptr);
    log::setEchoToStderr(false);
    log::Capture cap;
    // An unknown name is refused at once with an error that names it, and the active scene stays
    // as it was.
    EXPECT_FALSE(w.scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(cap.containsError("Nowhere"));
    EXPECT_EQ(w.activeScene().name(), "MainScne");
}

TEST(SceneLoading, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    World w;
    addNamedScene(w, "start", 0, "StartRoot");
    addNamedScene(w, "Makka", 2, "Haram");
    w.scenes().LoadScene(0);
    GameObject* kept = w.createObject("Kept");
    w.DontDestroyOnLoad(kept);
    // Taken before the load so that survival can be checked through the reference, not through a
    // raw pointer that might dangle.
    Ref<GameObject> rk(kept);

    auto op = w.scenes().LoadSceneAsync("Makka");
    // Must be cleared before the first frame, or the loop below could let the new scene in.
    op->allowSceneActivation = false;
    float highest = 0;
    for (int i = 0; i < 10; ++i) {
        w.frame(kDt);
        // Keeps the peak over all ten frames, so a progress that passed 0.9 and fell back would
        // still fail the test.
        highest = std::max(highest, op->progress());
    }
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(highest, 0.9f);
    EXPECT_EQ(w.activeScene().name(), "start");
    op->allowSceneActivation = true;
    w.frame(kDt);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(w.activeScene().name(), "Makka");
    EXPECT_TRUE(rk) << "objects kept across loads survive";
    EXPECT_EQ(w.findByPath("/StartRoot"), nullptr);
}

TEST(SceneLoading, ALoadAskedForInsideAFrameSwapsAtTheActivationPoint) {
    World w;
    addNamedScene(w, "start", 0, "StartRoot");
    addNamedScene(w, "MainScne", 1, "MainRoot");
    w.scenes().LoadScene(0);
    struct Loader : Component {
        bool sawOldSceneAfterCall = false;
        void onUpdate() override {
            // Asks for the load once, in the first frame only.
            if (Time::frameCount != 1) return;
            World::current().scenes().LoadScene("MainScne");
            // Read straight after the call: still "start" here, yet "MainScne" once the same frame
            // has returned.
            sawOldSceneAfterCall = World::current().activeScene().name() == "start";
        }
    };
    GameObject* host = w.createObject("Host");
    auto* l = host->AddComponent<Loader>();
    // Keeps the host, and so the flag read through l, alive across the swap.
    w.DontDestroyOnLoad(host);
    w.frame(kDt);
    EXPECT_TRUE(l->sawOldSceneAfterCall);
    EXPECT_EQ(w.activeScene().name(), "MainScne");
}

TEST(SceneLoading, AFailingSceneReportsDoneWithAnErrorAndKeepsTheOldScene) {
    World w;
    addNamedScene(w, "start", 0, "StartRoot");
    w.scenes().addScene("Broken", 3, [](Scene&, std::string& error) {
        error = "data/scenes/broken.json:1:1: broken";
        return false;
    });
    w.scenes().LoadScene(0);
    log::setEchoToStderr(false);
    log::Capture cap;
    auto op = w.scenes().LoadSceneAsync("Broken");
    // Waits three frames at most. A failed load counts as done, so code waiting on isDone() does
    // not wait for ever.
    for (int i = 0; i < 3 && !op->isDone(); ++i) w.frame(kDt);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(cap.containsError("broken.json:1:1"));
    EXPECT_NE(w.findByPath("/StartRoot"), nullptr);
}
