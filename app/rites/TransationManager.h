// The guided tour from the Ihram panel to the final quiz as numbered steps. Each step is one
// fixed list of scene changes (in the words of RiteStage) and records its number in
// currentStep. Steps are entered by the buttons of the rite step panels, by three dispatchers
// that read currentStep to decide where a generic event leads (SkipVedio, RecorederNext,
// StopAnimation), and by delays on the scene's Timer. No step checks where it is entered from;
// only the dispatchers do. A delay runs its step whatever the tour has done meanwhile, as long
// as the user is still in the gameplay scene: once he has asked for another scene, a delay that
// comes due is dropped. A scene-local manager of "Makka"; leans on RiteStage and Timer.
#pragma once

#include "app/common/ManagerSingleton.h"
#include "app/rites/RiteStage.h"

namespace qv::app {

class TransationManager : public SceneLocalManager<TransationManager> {
public:
    // 0 on creation, then the last step entered (Step114 records 14).
    int currentStep = 0;

    void Step1();
    void Step2();
    void Step3();
    void Step4();
    void Step5();
    void Step6();
    void Step7();
    void Twaff();
    void Step8();
    void Activesuna1Panel();
    void Step9();
    void Step10();
    void Suna1No();
    void Step11();
    void Step12();
    void Step13();
    void Step114();
    void Step15();
    void Step16();
    void Step17();
    void Step18();
    void Step19();
    void Step20();
    void Step21();

    // 1 → Step2, 4 → Step5; otherwise nothing.
    void SkipVedio();
    // 5 → Step6, 17 → Step18; otherwise nothing.
    void RecorederNext();
    // 6 → Step7, 13 → Step114, 15 → Step16; otherwise nothing.
    void StopAnimation();

private:
    rites::RiteStage stage(const char* step) const {
        return rites::RiteStage(std::string("TransationManager.") + step);
    }
    // `step` after `seconds` on the Timer, unless this manager is gone or the scene is being
    // left by then.
    void after(float seconds, void (TransationManager::*step)(), const char* name);
    // Step10 and Suna1No.
    void backFromFirstSunnah(const char* step);
    // Twaff and Step8 share their first seven actions.
    void walkOnAfterTawafPanel(rites::RiteStage& s);
};

}  // namespace qv::app
