// UmraSteps: the entry and return operations, each its list of actions in order.
#include "app/rites/UmraSteps.h"

#include <utility>

namespace qv::app {

// Takes a rite from its entry to the return to walking. An entry that plays an animation hands the
// player a callback made here, and the operation in that callback carries the rite on when it is
// called. The returns go through backToWalking or Skip, and both call SkipPanel to close whichever
// skip panel the entry opened. SkipRamel and SkipEtpa3 also hand the end panel their own entry
// operation, so that its restart runs the same rite again.
std::function<void()> UmraSteps::callback(void (UmraSteps::*operation)()) {
    Ref<UmraSteps> self(this);
    return [self, operation] {
        if (UmraSteps* s = self.get()) (s->*operation)();
    };
}

void UmraSteps::Megat() {
    rites::RiteStage s = stage("Megat");
    s.lapDisplay(false);
    s.video(0);
    s.pilgrimModel(false);
    s.ihramModel(false);
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.voice(0);
    s.instruction(0);
    s.panel("SkipPanel1", true);
}

void UmraSteps::Nea1() {
    rites::RiteStage s = stage("Nea1");
    s.lapDisplay(false);
    s.ihramModel(false);
    s.panel("Lebas", false);
    s.video(1);
    s.panel("SkipPanel1", false);
    s.panel("SkipPanel2", true);
    s.panel("ButtonsPanel", false);
    s.voice(1);
    s.instruction(1);
    currentStep = 5;
}

// Unlike LebasFemale, this shows the Ihram model and plays video 2; the clip, instruction and skip
// panel are the same in both, so a change to one of those belongs in both.
void UmraSteps::Lebas() {
    rites::RiteStage s = stage("Lebas");
    s.lapDisplay(false);
    s.ihramModel(true);
    s.camera("TpsCamera", false);
    s.panel("ButtonsPanel", false);
    s.removeInstruction();
    s.panel("ControlsPanel", false);
    s.panel("SkipPanel6", true);
    s.voice(2);
    s.instruction(2);
    s.video(2);
}

void UmraSteps::LebasFemale() {
    rites::RiteStage s = stage("LebasFemale");
    s.lapDisplay(false);
    s.camera("TpsCamera", false);
    s.panel("ButtonsPanel", false);
    s.removeInstruction();
    s.panel("ControlsPanel", false);
    s.panel("SkipPanel6", true);
    s.voice(2);
    s.instruction(2);
}

void UmraSteps::Etpa3() {
    rites::RiteStage s = stage("Etpa3");
    s.lapDisplay(false);
    // This rite has two parts: animation 4 plays first, and its callback, Etpa3Part2, then starts
    // video 3.
    s.animation(4, callback(&UmraSteps::Etpa3Part2));
    s.stopVideo();
    s.removeInstruction();
    s.panel("ButtonsPanel", false);
    s.panel("ControlsPanel", false);
    s.ihramModel(true);
    // The stopped video switched the third-person camera on.
    s.camera("TpsCamera", false);
    s.panel("SkipPanel5", true);
    s.quizLevel(3);
    s.camera("VedioCamera", false);
    s.panel("Arrows", false);
}

// Swaps the animation for the video: object 4 is hidden and the video camera, which Etpa3 switched
// off, comes on. The old instruction is removed before number 3 is shown, as the reverse order
// would take the new one away.
void UmraSteps::Etpa3Part2() {
    rites::RiteStage s = stage("Etpa3Part2");
    s.voice(3);
    s.removeInstruction();
    s.instruction(3);
    s.animationObject(4, false);
    s.video(3);
    s.camera("VedioCamera", true);
}

Routine UmraSteps::OpenAfter(float t) {
    co_await WaitForSeconds{t};
    Etpa3Part2();
}

void UmraSteps::HowStartTwaf() {
    rites::RiteStage s = stage("HowStartTwaf");
    s.ihramModel(false);
    s.panel("RecoredPanel", false);
    s.panel("SkipPanel2", false);
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    // This entry alone returns through StartTwafPlayer, which shows the pilgrim by pilgrimModel
    // and plays clip 9; the other Tawaf animations return through TwafPlayer.
    s.animation(0, callback(&UmraSteps::StartTwafPlayer));
    s.camera("TpsCamera", false);
    s.pilgrimModel(false);
    s.camera("VedioCamera", false);
    s.panel("SkipPanel3", true);
    s.hideAlert();
    s.voice(4);
    s.instruction(4);
    s.panel("Arrows", false);
}

void UmraSteps::RuknYmani() {
    rites::RiteStage s = stage("RuknYmani");
    s.trigger(0);
    s.currentMap(false);
    s.walkingCamerasOff();
    s.pilgrimModel(false);
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.animation(2, callback(&UmraSteps::TwafPlayer));
    s.hideAlert();
    s.voice(7);
    s.instruction(7);
    s.panel("Arrows", false);
    s.panel("HajerAswadSkip", true);
}

// Follows the pattern of RuknYmani with trigger 1, animation 1 and clip 6, but makes no
// pilgrimModel call, so the pilgrim stays as it was.
void UmraSteps::BlackRock() {
    rites::RiteStage s = stage("BlackRock");
    s.trigger(1);
    s.currentMap(false);
    s.walkingCamerasOff();
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.animation(1, callback(&UmraSteps::TwafPlayer));
    s.voice(6);
    s.instruction(6);
    s.hideAlert();
    s.panel("Arrows", false);
    s.panel("HajerAswadSkip", true);
}

// Keeps the pilgrim model on during the animation, where RuknYmani and Ramel switch it off.
void UmraSteps::MugamIbrahim() {
    rites::RiteStage s = stage("MugamIbrahim");
    s.voice(8);
    s.instruction(8);
    s.walkingCamerasOff();
    s.pilgrimModel(true);
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.animation(5, callback(&UmraSteps::TwafPlayer));
    s.panel("Arrows", false);
    s.panel("HajerAswadSkip", true);
}

void UmraSteps::Ramel() {
    rites::RiteStage s = stage("Ramel");
    s.currentMap(false);
    s.walkingCamerasOff();
    s.pilgrimModel(false);
    s.panel("ControlsPanel", false);
    s.panel("ButtonsPanel", false);
    s.panel("Suna2Panel", false);
    s.panel("SkipPanel7", true);
    // The animation's callback and the skip button's hand-over are the same operation, so both
    // ways out offer the same end panel and restart.
    s.animation(3, callback(&UmraSteps::SkipRamel));
    s.hideAlert();
    s.voice(5);
    s.instruction(5);
    s.panel("Arrows", false);
}

// The caller shows the lap display beforehand, and a guide clip for the walk is started
// afterwards, as StartTwafPlayer does. The flag chooses between two calls that show the pilgrim;
// the rest is common to both returns.
void UmraSteps::backToWalking(rites::RiteStage& s, bool walkingPilgrim) {
    s.removeInstruction();
    s.camera("VedioCamera", false);
    s.walkingCameraOn();
    if (walkingPilgrim)
        s.walkingPilgrim(true);
    else
        s.pilgrimModel(true);
    s.panel("TwaffPanel", false);
    s.panel("ControlsPanel", true);
    s.panel("ButtonsPanel", true);
    s.panel("RecoredPanel", false);
    s.hideAnimations();
    s.currentMap(false);
    SkipPanel();
    s.panel("Arrows", true);
}

void UmraSteps::StartTwafPlayer() {
    rites::RiteStage s = stage("StartTwafPlayer");
    s.lapDisplay(true);
    backToWalking(s, false);
    s.voice(9);
}

void UmraSteps::TwafPlayer() {
    rites::RiteStage s = stage("TwafPlayer");
    s.lapDisplay(true);
    backToWalking(s, true);
}

// Closes all eight skip slots rather than one, so a return operation need not know which rite it
// is ending. An entry that opens a new skip slot needs that slot added here, or its panel stays up
// after the return.
void UmraSteps::SkipPanel() {
    rites::RiteStage s = stage("SkipPanel");
    for (const char* slot : {"SkipPanel1", "SkipPanel2", "SkipPanel3", "SkipPanel4", "SkipPanel5", "SkipPanel6",
                             "SkipPanel7", "HajerAswadSkip"})
        s.panel(slot, false);
}

// Differs from backToWalking in that it stops the guide voice, hides ButtonsPanel instead of
// showing it, and leaves ControlsPanel and the lap display as they were.
void UmraSteps::Skip() {
    rites::RiteStage s = stage("Skip");
    s.stopVoice();
    s.removeInstruction();
    s.hideAnimations();
    s.panel("RecoredPanel", false);
    s.panel("ButtonsPanel", false);
    SkipPanel();
    s.panel("Arrows", true);
    s.camera("VedioCamera", false);
    s.walkingCameraOn();
    s.pilgrimModel(true);
}

// Ramel and this operation form a loop: Ramel ends here, and the end panel's restart callback
// starts Ramel again.
void UmraSteps::SkipRamel() {
    rites::RiteStage s = stage("SkipRamel");
    s.endPanel(callback(&UmraSteps::Ramel));
    s.walkingCameraOn();
    s.walkingPilgrim(true);
    Skip();
    s.panel("Arrows", true);
    s.walkingCameraOn();
}

void UmraSteps::SkipEtpa3() {
    rites::RiteStage s = stage("SkipEtpa3");
    s.endPanel(callback(&UmraSteps::Etpa3));
    s.animationObject(3, false);
    s.camera("VedioCamera", false);
    Skip();
    s.walkingCameraOn();
    s.pilgrimModel(true);
    s.panel("Arrows", true);
    s.loadVideo(3);
}

// Ends only the guide clip and instruction; the cameras, pilgrim and panels are left as they are.
void UmraSteps::RemoveMugamIbrahim() {
    rites::RiteStage s = stage("RemoveMugamIbrahim");
    s.stopVoice();
    s.removeInstruction();
}

}  // namespace qv::app
