// TransationManager: the steps in the order of their actions, the dispatchers and the delays.
#include "app/rites/TransationManager.h"

#include <string>

#include "app/common/Timer.h"
#include "engine/core/log.h"

namespace qv::app {

// Moves the tour on by plain method calls: a step writes its number into currentStep, then makes
// its scene changes in order through a RiteStage of its own. The three dispatchers at the end read
// that number to turn a generic event into the next step, so changing a recorded number also
// changes where such an event leads. Timed moves go through this method, which needs the scene's
// Timer; without one the move is logged and does not happen. Twaff and Activesuna1Panel change the
// scene but leave currentStep alone.
void TransationManager::after(float seconds, void (TransationManager::*step)(), const char* name) {
    Timer* timer = Timer::instance.get();
    if (!timer) {
        log::error(std::string("TransationManager: no Timer in the scene; ") + name + " does not follow");
        return;
    }
    // The callback holds a Ref instead of the raw this and asks it again when the delay ends, so a
    // manager that has gone meanwhile is not called.
    Ref<TransationManager> self(this);
    // Copied into a string so that the callback owns the name and does not depend on the caller's
    // pointer until the delay ends.
    std::string due = name;
    timer->StartCoroutine(timer->ShowAfterTime(seconds, [self, step, due] {
        TransationManager* machine = self.get();
        if (!machine) return;
        // The user has asked for another scene: the tour he left must not come back over the
        // loading screen, nor run on while it is up.
        if (rites::sceneBeingLeft()) {
            log::info("TransationManager: the scene is being left; " + due + " is dropped");
            return;
        }
        (machine->*step)();
    }));
}

void TransationManager::Step1() {
    currentStep = 1;
    rites::RiteStage s = stage("Step1");
    s.lapDisplay(false);
    s.video(0);
    s.walkingPilgrim(false);
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.voice(0);
    s.instruction(0);
}

// Undoes what Step1 put up, its video and instruction, before the Lebas card takes the screen.
// SkipVedio leads here while currentStep is 1.
void TransationManager::Step2() {
    currentStep = 2;
    rites::RiteStage s = stage("Step2");
    s.lapDisplay(false);
    s.stopVideo();
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.panel("SkipPanel1", false);
    s.panel("Lebas", true);
    s.removeInstruction();
}

// Records the number and changes nothing in the scene. No dispatcher has a case for 3, so their
// events do nothing until another step is entered.
void TransationManager::Step3() {
    currentStep = 3;
}

// The recorded 4 is what makes a later SkipVedio lead to Step5 instead of Step2.
void TransationManager::Step4() {
    currentStep = 4;
    rites::RiteStage s = stage("Step4");
    s.lapDisplay(false);
    s.panel("Lebas", false);
    s.video(1);
    s.panel("SkipPanel1", false);
    s.panel("SkipPanel2", true);
    s.voice(3);
    s.instruction(3);
}

// Opens the recorder for the first time in the tour; with 5 recorded, RecorederNext goes on to
// Step6.
void TransationManager::Step5() {
    currentStep = 5;
    rites::RiteStage s = stage("Step5");
    s.removeInstruction();
    s.panel("SkipPanel2", false);
    s.panel("RecoredPanel", true);
}

void TransationManager::Step6() {
    currentStep = 6;
    rites::RiteStage s = stage("Step6");
    s.lapDisplay(false);
    s.panel("RecoredPanel", false);
    s.panel("SkipPanel2", false);
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.camera("TpsCamera", false);
    s.walkingPilgrim(false);
    s.camera("VedioCamera", false);
    s.panel("SkipPanel3", true);
    s.hideAlert();
    s.voice(4);
    s.instruction(4);
}

// The walking camera and controls return here, but the pilgrim that Step6 hid stays hidden until
// walkOnAfterTawafPanel shows it, which happens once the Tawaf card is answered.
void TransationManager::Step7() {
    currentStep = 7;
    rites::RiteStage s = stage("Step7");
    s.removeInstruction();
    s.hideAnimations();
    s.walkingCameraOn();
    s.panel("TwaffPanel", true);
    s.panel("ControlsPanel", true);
    s.panel("ButtonsPanel", true);
    s.panel("RecoredPanel", false);
    s.hideAlert();
    s.panel("SkipPanel3", false);
    s.voice(8);
    s.instruction(8);
}

void TransationManager::walkOnAfterTawafPanel(rites::RiteStage& s) {
    s.lapDisplay(true);
    s.removeInstruction();
    s.camera("VedioCamera", false);
    s.walkingCameraOn();
    s.walkingPilgrim(true);
    s.panel("TwaffPanel", false);
    s.panel("ControlsPanel", true);
    s.panel("ButtonsPanel", true);
}

// Makes the same return to walking as Step8, but records no number and starts no delay, so the
// first sunnah card does not follow from here.
void TransationManager::Twaff() {
    rites::RiteStage s = stage("Twaff");
    walkOnAfterTawafPanel(s);
    s.panel("SkipPanel2", false);
    s.panel("RecoredPanel", false);
    s.hideAlert();
}

void TransationManager::Step8() {
    currentStep = 8;
    rites::RiteStage s = stage("Step8");
    walkOnAfterTawafPanel(s);
    // The delayed call opens a card without recording a step, so currentStep still reads 8 while
    // that card is up, unless another step was entered during the 15 seconds.
    after(15, &TransationManager::Activesuna1Panel, "Activesuna1Panel");
}

void TransationManager::Activesuna1Panel() {
    rites::RiteStage s = stage("Activesuna1Panel");
    s.removeInstruction();
    s.panel("Suna1Panel", true);
    s.hideAlert();
}

void TransationManager::Step9() {
    currentStep = 9;
    rites::RiteStage s = stage("Step9");
    s.removeInstruction();
    s.voice(5);
    s.instruction(5);
    s.hideAlert();
}

// Records 10 for both callers; the `step` argument only names the stage. The 25 seconds to the
// second sunnah card count from this call, that is, from the answer to the first card.
void TransationManager::backFromFirstSunnah(const char* step) {
    currentStep = 10;
    rites::RiteStage s = stage(step);
    s.walkingPilgrim(true);
    s.removeInstruction();
    s.panel("ControlsPanel", true);
    s.panel("ButtonsPanel", true);
    s.walkingPilgrim(true);
    s.walkingCameraOn();
    s.panel("Suna1Panel", false);
    after(25, &TransationManager::Step11, "Step11");
    s.hideAlert();
}

void TransationManager::Step10() {
    backFromFirstSunnah("Step10");
}

void TransationManager::Suna1No() {
    backFromFirstSunnah("Suna1No");
}

void TransationManager::Step11() {
    currentStep = 11;
    rites::RiteStage s = stage("Step11");
    s.panel("Suna2Panel", true);
    s.hideAlert();
}

void TransationManager::Step12() {
    currentStep = 12;
    rites::RiteStage s = stage("Step12");
    s.walkingPilgrim(true);
    s.walkingCameraOn();
    s.panel("ControlsPanel", true);
    s.panel("ButtonsPanel", true);
    s.panel("Suna2Panel", false);
    s.trigger(0);
}

// Takes the walking view, pilgrim and controls away for the rite; Step114 gives them back. With 13
// recorded, StopAnimation is the event that leads there.
void TransationManager::Step13() {
    currentStep = 13;
    rites::RiteStage s = stage("Step13");
    s.walkingCamerasOff();
    s.walkingPilgrim(false);
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.panel("Suna2Panel", false);
    s.panel("SkipPanel4", true);
    s.hideAlert();
    s.voice(7);
    s.instruction(7);
}

// Records 14, not 114, so a comparison with currentStep must use 14. StopAnimation has no case for
// 14, so a second stop event changes nothing.
void TransationManager::Step114() {
    currentStep = 14;
    rites::RiteStage s = stage("Step114");
    s.removeInstruction();
    s.walkingCameraOn();
    s.walkingPilgrim(true);
    s.panel("ControlsPanel", true);
    s.panel("ButtonsPanel", true);
    s.panel("SkipPanel4", false);
    s.hideAnimations();
}

void TransationManager::Step15() {
    currentStep = 15;
    rites::RiteStage s = stage("Step15");
    s.walkingCamerasOff();
    s.walkingPilgrim(false);
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.voice(9);
    s.instruction(9);
    s.panel("SkipPanel5", true);
    s.hideAlert();
}

// Gives the walking back for 10 seconds only: Step17 then hides the controls again and opens the
// recorder.
void TransationManager::Step16() {
    currentStep = 16;
    rites::RiteStage s = stage("Step16");
    s.removeInstruction();
    s.voice(10);
    s.walkingCameraOn();
    s.walkingPilgrim(true);
    s.panel("ControlsPanel", true);
    s.panel("ButtonsPanel", true);
    s.panel("SkipPanel5", false);
    s.hideAnimations();
    after(10, &TransationManager::Step17, "Step17");
}

// Opens the same RecoredPanel as Step5. The recorded 17 is what tells the two uses apart, so that
// RecorederNext leads to Step18 here and not back to Step6.
void TransationManager::Step17() {
    currentStep = 17;
    rites::RiteStage s = stage("Step17");
    s.removeInstruction();
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.panel("RecoredPanel", true);
}

// Walking goes on for 30 seconds after the recorder closes, then Step19 ends it with the finish
// panel. Neither that delay nor the one in Step16 waits for an event from the user.
void TransationManager::Step18() {
    currentStep = 18;
    rites::RiteStage s = stage("Step18");
    s.panel("ControlsPanel", true);
    s.panel("ButtonsPanel", true);
    s.panel("RecoredPanel", false);
    after(30, &TransationManager::Step19, "Step19");
}

void TransationManager::Step19() {
    currentStep = 19;
    rites::RiteStage s = stage("Step19");
    s.lapDisplay(false);
    s.walkingPilgrim(false);
    s.hideAlert();
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.panel("FinishPanel", true);
}

void TransationManager::Step20() {
    currentStep = 20;
    rites::RiteStage s = stage("Step20");
    s.panel("FinishPanel", false);
    s.panel("QuizPanel", true);
    s.hideAlert();
}

void TransationManager::Step21() {
    currentStep = 21;
    rites::RiteStage s = stage("Step21");
    s.panel("FinishExam", true);
    s.hideAlert();
}

// A repeated event does not skip two steps: at 4 the first call enters Step5, which records 5, and
// a second call then matches neither case.
void TransationManager::SkipVedio() {
    if (currentStep == 4)
        Step5();
    else if (currentStep == 1)
        Step2();
}

void TransationManager::RecorederNext() {
    if (currentStep == 17)
        Step18();
    else if (currentStep == 5)
        Step6();
}

// One stop event serves three rites, told apart by the step that began them. The step entered
// records 7, 14 or 16, none of which is a case here, so a repeated event is ignored.
void TransationManager::StopAnimation() {
    if (currentStep == 6)
        Step7();
    else if (currentStep == 13)
        Step114();
    else if (currentStep == 15)
        Step16();
}

}  // namespace qv::app
