// Resumable routines: each kind of wait, stopping, and the end of routines with their object.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"

using namespace qv;

namespace {

// Routines start on a component of a World and are stepped by w.frame; what they write through
// their reference parameters shows when each one resumed. Starting runs the body to its first
// wait, and later frames resume it once that wait is met. Variables passed by reference must
// outlive the routine.
class Host : public Component {};

struct FakeOp : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

constexpr float kDt = 1.0f / 60.0f;

}  // namespace

TEST(Routines, WaitForSecondsUsesGameTime) {
    World w;
    auto* h = w.createObject("H")->AddComponent<Host>();
    double resumedAt = -1;
    // State comes in as parameters, which the coroutine frame keeps; captures would live in the
    // temporary lambda, gone before the wait ends.
    h->StartCoroutine([](double& at) -> Routine {
        co_await WaitForSeconds{0.5f};
        at = Time::time;
    }(resumedAt));
    // 29 frames make 29/60, about 0.483 s, still short of 0.5; the thirtieth reaches it.
    for (int i = 0; i < 29; ++i) w.frame(kDt);
    EXPECT_LT(resumedAt, 0);
    w.frame(kDt);
    EXPECT_NEAR(resumedAt, 0.5, 1e-6);
}

TEST(Routines, NextFrameConditionAndOperationWaits) {
    World w;
    auto* h = w.createObject("H")->AddComponent<Host>();
    std::vector<std::string> trace;
    bool gate = false;
    auto op = std::make_shared<FakeOp>();
    h->StartCoroutine([](std::vector<std::string>& t, bool& g, std::shared_ptr<FakeOp> o) -> Routine {
        t.push_back("start");
        co_await NextFrame{};
        t.push_back("frame " + std::to_string(Time::frameCount));
        co_await WaitUntil{[&g] { return g; }};
        t.push_back("gate");
        co_await o;
        t.push_back("op");
    }(trace, gate, op));
    EXPECT_EQ(trace, std::vector<std::string>{"start"}) << "a routine runs to its first wait at once";
    w.frame(kDt);
    // The first frame ends the NextFrame wait; this one finds the gate still shut and adds
    // nothing.
    w.frame(kDt);
    EXPECT_EQ(trace.back(), "frame 1");
    gate = true;
    w.frame(kDt);
    EXPECT_EQ(trace.back(), "gate");
    w.frame(kDt);
    EXPECT_EQ(trace.back(), "gate");
    op->done = true;
    w.frame(kDt);
    EXPECT_EQ(trace.back(), "op");
    EXPECT_EQ(w.scheduler().count(), 0u);
}

TEST(Routines, AwaitingARoutineWaitsForItsEnd) {
    World w;
    auto* h = w.createObject("H")->AddComponent<Host>();
    std::vector<int> order;
    auto child = [](std::vector<int>& o) -> Routine {
        o.push_back(1);
        co_await WaitForSeconds{0.1f};
        o.push_back(2);
    };
    h->StartCoroutine([](std::vector<int>& o, decltype(child) c) -> Routine {
        co_await c(o);
        o.push_back(3);
    }(order, child));
    // The 0.1 s wait takes about six frames, so twelve leave room for rounding.
    for (int i = 0; i < 12; ++i) w.frame(kDt);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Routines, StopOneStopAllAndEndWithTheirObject) {
    World w;
    GameObject* o = w.createObject("H");
    auto* h = o->AddComponent<Host>();
    int ticks[3] = {0, 0, 0};
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    RoutineHandle a = h->StartCoroutine(ticker(ticks[0]));
    h->StartCoroutine(ticker(ticks[1]));
    w.frame(kDt);
    h->StopCoroutine(a);
    w.frame(kDt);
    // A ticker counts once on starting and once a frame: 1 + 1 for the one stopped after the first
    // frame, 1 + 2 for the other.
    EXPECT_EQ(ticks[0], 2);
    EXPECT_EQ(ticks[1], 3);
    h->StopAllCoroutines();
    w.frame(kDt);
    EXPECT_EQ(ticks[1], 3);

    h->StartCoroutine(ticker(ticks[2]));
    o->SetActive(false);
    // Switching the object back on does not revive the routine, so the count stays at the 1 from
    // its start.
    o->SetActive(true);
    w.frame(kDt);
    EXPECT_EQ(ticks[2], 1) << "deactivating the object ends its routines";
    EXPECT_EQ(w.scheduler().count(), 0u);
}

TEST(Routines, StartingOnAnInactiveObjectIsRefusedWithAnErrorLine) {
    World w;
    GameObject* o = w.createObject("Panel");
    auto* h = o->AddComponent<Host>();
    o->SetActive(false);
    log::setEchoToStderr(false);
    log::Capture cap;
    bool ran = false;
    RoutineHandle r = h->StartCoroutine([](bool& flag) -> Routine {
        flag = true;
        co_return;
    }(ran));
    EXPECT_FALSE(r);
    // The argument is evaluated before StartCoroutine can refuse it, so this also shows that
    // creating a Routine runs none of its body.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(cap.containsError("Panel"));
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    World w;
    GameObject* o = w.createObject("H");
    auto* h = o->AddComponent<Host>();
    std::vector<std::string> trace;
    h->StartCoroutine([](GameObject* self, std::vector<std::string>& t) -> Routine {
        co_await NextFrame{};
        // The routine is running when its object goes inactive, so it carries on to its next
        // co_await; the second frame would add "never" had it survived.
        self->SetActive(false);
        t.push_back("after deactivate");
        co_await NextFrame{};
        t.push_back("never");
    }(o, trace));
    w.frame(kDt);
    w.frame(kDt);
    EXPECT_EQ(trace, std::vector<std::string>{"after deactivate"});
    EXPECT_EQ(w.scheduler().count(), 0u);
}
