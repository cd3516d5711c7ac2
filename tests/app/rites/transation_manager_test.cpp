// The guided step machine on the real gameplay scene: the three dispatchers move on only from
// the steps they stand for and leave everything else as it was; and a delayed step that comes
// due after the user has asked for another scene does not come over the loading screen.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/rites/TransationManager.h"
#include "tests/app/rites/rite_steps_world.h"

namespace qv::apptest {
namespace {

using app::TransationManager;

const std::string H = "/HaramCanvas/";

class TransationManagerTest : public RiteStepsTest {
protected:
    TransationManagerTest() { enterUmrah(); }

    // Which panels of the canvas and which cameras and pilgrims are shown.
    std::map<std::string, bool> shownNow() {
        std::map<std::string, bool> out;
        for (const char* root : {"HaramCanvas", "Cameras", "Pilgrims"})
            for (const auto& c : at(std::string("/") + root)->children()) out[c->path()] = c->activeSelf();
        return out;
    }
};

TEST_F(TransationManagerTest, TheDispatchersMoveOnOnlyFromTheirSteps) {
    struct Dispatcher {
        const char* name;
        void (TransationManager::*call)();
        std::map<int, int> leadsOn;  // from step -> to step
    };
    const Dispatcher dispatchers[] = {
        {"SkipVedio", &TransationManager::SkipVedio, {{1, 2}, {4, 5}}},
        {"RecorederNext", &TransationManager::RecorederNext, {{5, 6}, {17, 18}}},
        {"StopAnimation", &TransationManager::StopAnimation, {{6, 7}, {13, 14}, {15, 16}}},
    };
    TransationManager* machine = TransationManager::instance.get();
    for (const Dispatcher& d : dispatchers)
        for (int step = 0; step <= 21; ++step) {
            SCOPED_TRACE(std::string(d.name) + " in step " + std::to_string(step));
            machine->currentStep = step;
            const auto before = shownNow();
            log::Capture cap;
            (machine->*d.call)();
            const auto to = d.leadsOn.find(step);
            if (to != d.leadsOn.end()) {
                EXPECT_EQ(machine->currentStep, to->second);
                continue;
            }
            EXPECT_EQ(machine->currentStep, step);
            EXPECT_EQ(shownNow(), before);
            EXPECT_TRUE(cap.lines().empty());
        }
}

TEST_F(TransationManagerTest, ADelayedStepIsDroppedOnceTheUserHasAskedForAnotherScene) {
    struct Case {
        void (TransationManager::*step)();
        double delay;
        const char* follows;  // the panel its delayed step shows
    };
    const Case cases[] = {{&TransationManager::Step8, 15, "Suna1Panel"},
                          {&TransationManager::Step10, 25, "Suna2Panel"},
                          {&TransationManager::Step16, 10, "RecoredPanel"},
                          {&TransationManager::Step18, 30, "FinishPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.follows);
        enterUmrah();
        TransationManager* machine = TransationManager::instance.get();
        (machine->*c.step)();
        const int step = machine->currentStep;
        runFor(c.delay - 1);
        startLeaving();
        log::Capture cap;
        runFor(3);
        EXPECT_FALSE(shown(H + c.follows));
        EXPECT_EQ(machine->currentStep, step);
        EXPECT_TRUE(cap.contains("TransationManager: the scene is being left;"));
        EXPECT_TRUE(openGate());
    }
}

TEST_F(TransationManagerTest, Step114RecordsFourteen) {
    TransationManager::instance->Step114();
    EXPECT_EQ(TransationManager::instance->currentStep, 14);
}

}  // namespace
}  // namespace qv::apptest
