// Timer delays: independent, each calling its callback once, ended only with the Timer's object.
#include <gtest/gtest.h>

#include "app/common/Timer.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {
namespace {

using app::Timer;

// Runs a real Timer component on simulated time and counts how often its callbacks fire. countA
// and countB raise a and b, which gtest's fresh fixture per test starts at zero. The tests start
// delays, move time on with runFor and then read the counters.
class TimerTest : public AppWorldTest {
protected:
    Timer* timer = spawn<Timer>("Timer");
    int a = 0;
    int b = 0;
    Timer::VoidCallback countA = [this] { ++a; };
    Timer::VoidCallback countB = [this] { ++b; };
};

TEST_F(TimerTest, TwoDelaysStartedInOneFrameEachCallTheirCallbackOnce) {
    ASSERT_EQ(Timer::instance.get(), timer);
    Timer::instance->ShowAfter(3.0f, countA);
    Timer::instance->ShowAfter(3.0f, countB);
    // 2.9 stays short of the 3.0 delay; the next 0.2 brings the total to 3.1, just past it.
    runFor(2.9);
    EXPECT_EQ(a + b, 0);
    runFor(0.2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    runFor(10.0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(TimerTest, PairedDelayCallsBothOnceAfterTheSameLength) {
    timer->ShowAfter(1.5f, countA, countB);
    runFor(1.4);
    EXPECT_EQ(a + b, 0);
    runFor(0.2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    runFor(5.0);
    EXPECT_EQ(a + b, 2);
}

TEST_F(TimerTest, DelaysOfDifferentLengthsAndTheRoutineStartedDirectlyDoNotDisturbEachOther) {
    timer->ShowAfter(2.0f, countA);
    // Started second but due first: at 1.1 only b has counted, at 2.1 a follows.
    timer->StartCoroutine(timer->ShowAfterTime(1.0f, countB));
    runFor(1.1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    runFor(1.0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(TimerTest, LeavingTheSceneEndsPendingDelaysWithoutCallingThem) {
    timer->ShowAfter(1.0f, countA);
    timer->ShowAfter(1.0f, countB);
    timer->gameObject()->SetActive(false);
    runFor(2.0);
    EXPECT_EQ(a + b, 0);
    timer->gameObject()->SetActive(true);
    timer->ShowAfter(1.0f, countA);
    // The third delay is still pending here, and the timer pointer must not be used afterwards.
    world.DestroyImmediate(timer->gameObject());
    EXPECT_FALSE(Timer::instance);
    runFor(2.0);
    EXPECT_EQ(a + b, 0);
}

}  // namespace
}  // namespace qv::apptest
