// The fixed step: how many a frame holds, its length as a setting, and where the physics step
// and the trigger callbacks fall in it.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/physics/physics_scene.h"
#include "engine/scene/physics/physics_settings.h"
#include "tests/engine/scene/physics/physics_fixture.h"

using namespace qv;
using qv::test::Journal;

namespace {

class StepCounter : public Component {
public:
    int steps = 0;
    void onFixedUpdate() override { ++steps; }
};

TEST(FixedStep, AFrameHoldsAsManyStepsAsItsTimeAllows) {
    struct Frame {
        float dt;
        int steps;
    };
    // 50 steps a second; what a frame leaves over is carried into the next.
    const Frame frames[] = {
        {0.05f, 2},   // 0.01 s left over
        {0.005f, 0},  // 0.015 s
        {0.005f, 1},  // 0.02 s: one step, nothing left
        {0.1f, 5},    // a long frame
        {0.019f, 0},  // a short one
        {0.001f, 1},
    };
    World w;
    auto* counter = w.createObject("Clock")->AddComponent<StepCounter>();
    w.frame(0);  // its first frame: each-step callbacks begin after it
    for (const Frame& f : frames) {
        counter->steps = 0;
        w.frame(f.dt);
        EXPECT_EQ(counter->steps, f.steps) << "frame of " << f.dt << " s";
    }
    // At 60 frames a second, one second holds 50 steps.
    counter->steps = 0;
    for (int k = 0; k < 60; ++k) w.frame(1 / 60.0f);
    EXPECT_EQ(counter->steps, 50);
}

TEST(FixedStep, TheStepLengthIsASceneSettingAndNonsenseIsRefused) {
    World w;
    auto* counter = w.createObject("Clock")->AddComponent<StepCounter>();
    GameObject* settings = w.createObject("Physics", nullptr, false);
    auto* s = settings->AddComponent<PhysicsSettings>();
    s->fixedDeltaTime = 0.01f;
    s->gravity = {0, -1.62f, 0};
    settings->SetActive(true);
    w.frame(0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.01f);
    EXPECT_FLOAT_EQ(w.physics().world().gravity().y, -1.62f);
    w.frame(0.1f);
    EXPECT_EQ(counter->steps, 10);

    for (float bad : {0.0f, -0.02f, 5.0f}) {
        log::Capture capture;
        s->fixedDeltaTime = bad;
        s->Apply();
        EXPECT_TRUE(capture.containsError("is not between 0.001 and 0.1 seconds")) << bad;
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.01f) << "the step stays as it was";
    }
}

TEST(FixedStep, TriggerCallbacksComeAfterTheStepCallbacksOfTheirStep) {
    Journal j;
    World w;
    GameObject* volume = test::box(w, "Volume", {0, 1, 0}, {2, 2, 2}, true);
    test::addTriggerLog(volume, j, "V");
    GameObject* pilgrim = test::walkerAt(w, "Pilgrim", {5, 0, 0});
    test::TriggerLog* log = test::addTriggerLog(pilgrim, j, "P");
    log->logFixed = true;
    pilgrim->SetActive(true);
    // Moved in a step's own callback, it is inside by that step's physics, and told so after.
    struct Mover : Component {
        GameObject* pilgrim;
        void onFixedUpdate() override { pilgrim->transform().localPosition = {0, 0, 0}; }
    };
    w.createObject("Mover")->AddComponent<Mover>()->pilgrim = pilgrim;
    w.frame(0);
    j.lines.clear();
    w.frame(0.02f);
    EXPECT_EQ(j.joined(),
              "P:fixed V:enter Pilgrim/Untagged P:enter Volume/Untagged V:stay Pilgrim/Untagged "
              "P:stay Volume/Untagged");
}

}  // namespace
