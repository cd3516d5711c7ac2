// How each rite of the guided Umrah begins and how the tour goes back to walking. Every entry
// operation is one fixed list of scene changes made in one frame: a video or a scripted
// animation, its guide clip and instruction, its skip panel, and the pilgrim, the cameras, the
// movement controls and the in-game buttons switched off or on. What happens next is decided
// by the callback handed to the animation player or by the buttons of the panel shown; the
// operations keep no state of their own but currentStep. A scene-local manager of "Makka";
// leans on RiteStage.
#pragma once

#include <functional>
#include <string>

#include "app/common/ManagerSingleton.h"
#include "app/rites/RiteStage.h"
#include "engine/core/coroutine.h"

namespace qv::app {

class UmraSteps : public SceneLocalManager<UmraSteps> {
public:
    // 5 after the first intention: the recorder's next button goes on from there.
    int currentStep = 0;

    // Entry operations.
    void Megat();
    void Nea1();
    void Lebas();
    void LebasFemale();
    void Etpa3();
    void HowStartTwaf();
    void RuknYmani();
    void BlackRock();
    void MugamIbrahim();
    void Ramel();

    // Return operations.
    void Etpa3Part2();
    void StartTwafPlayer();
    void TwafPlayer();
    void Skip();
    void SkipRamel();
    void SkipEtpa3();
    void SkipPanel();
    void RemoveMugamIbrahim();
    // Waits `t` seconds, then Etpa3Part2.
    Routine OpenAfter(float t);

    // Rites that have no sequence yet.
    void Ehram() {}
    void Sae() {}
    void HowSae() {}
    void Nea2() {}
    void GreenArea() {}
    void Tahll() {}
    void ShortHair() {}
    void Empty() {}

    // An operation of this manager as a callback that does nothing once the manager is gone.
    std::function<void()> callback(void (UmraSteps::*operation)());

private:
    rites::RiteStage stage(const char* operation) const {
        return rites::RiteStage(std::string("UmraSteps.") + operation);
    }
    // StartTwafPlayer and TwafPlayer differ only in the pilgrim they show.
    void backToWalking(rites::RiteStage& s, bool walkingPilgrim);
};

}  // namespace qv::app
