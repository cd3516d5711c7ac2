// TriggerAnimation: the show button at the Kaaba's corners and the Maqam.
#include "app/tawaf/TriggerAnimation.h"

#include "app/common/ManagerLookup.h"
#include "app/common/ShowPanel.h"
#include "app/rites/TriggerControl.h"
#include "app/shell/PlayTypeManager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics/collider.h"

namespace qv::app {
namespace {

// Offers a rite animation while the player stands in the volume, in Umrah play only. Entering
// hands the show button a callback to ShowAnimation1, which calls the matching step on UmraSteps
// by name. ShowAnimation is a second way to the same steps that also records them in isViewed and
// switches the shared TriggerControl triggers. onStart must run before either, since both index
// isViewed.
bool inUmrah() {
    return PlayTypeManager::instance && PlayTypeManager::instance->currentPlayType == PlayType::Umraa;
}

void umraStep(const char* step) {
    callManager(std::string("TriggerAnimation.") + step, "UmraSteps", step);
}

// An absent manager, an index past the end or an empty slot makes this a silent no-op.
void setTrigger(std::size_t i, bool value) {
    if (!TriggerControl::instance || i >= TriggerControl::instance->triggers.size() ||
        !TriggerControl::instance->triggers[i])
        return;
    TriggerControl::instance->triggers[i]->SetActive(value);
}

}  // namespace

void TriggerAnimation::onStart() {
    // Slot 0 is set by RUCKENYMANI, slots 1 and 2 by BLACKROCK.
    isViewed.assign(3, false);
}

void TriggerAnimation::onTriggerEnter(Collider& other) {
    // isEntered drops repeated enter events until an exit clears it.
    if (!other.CompareTag("Player") || !inUmrah() || isEntered) return;
    isEntered = true;
    // The callback holds a Ref and tests it when it runs, not when it is handed over.
    if (ShowPanel::instnce)
        ShowPanel::instnce->ActiveButton(true, [self = Ref<TriggerAnimation>(this)] {
            if (self) self->ShowAnimation1();
        });
}

void TriggerAnimation::onTriggerExit(Collider& other) {
    if (!other.CompareTag("Player") || !inUmrah()) return;
    isEntered = false;
    if (ShowPanel::instnce)
        ShowPanel::instnce->ActiveButton(false, [self = Ref<TriggerAnimation>(this)] {
            if (self) self->ShowAnimation1();
        });
}

void TriggerAnimation::ShowAnimation1() {
    switch (currentAnimation) {
        case AnimationType::RUCKENYMANI:
            umraStep("RuknYmani");
            break;
        case AnimationType::BLACKROCK:
            // Marking the slot here makes a later ShowAnimation on this component skip its
            // BLACKROCK case, while this method itself can repeat.
            isViewed[1] = true;
            umraStep("BlackRock");
            break;
        case AnimationType::MUGAMIBRAHIM:
            umraStep("MugamIbrahim");
            break;
        case AnimationType::KABA:
            break;
    }
}

void TriggerAnimation::ShowAnimation() {
    switch (currentAnimation) {
        case AnimationType::MUGAMIBRAHIM:
            umraStep("MugamIbrahim");
            gameObject()->SetActive(false);
            break;
        case AnimationType::BLACKROCK:
            if (isViewed[1]) break;
            isViewed[1] = true;
            umraStep("BlackRock");
            isViewed[2] = true;
            setTrigger(1, false);
            setTrigger(0, false);
            break;
        case AnimationType::RUCKENYMANI:
            if (isViewed[0]) break;
            umraStep("RuknYmani");
            isViewed[0] = true;
            // RUCKENYMANI hands over from trigger 0 to trigger 1; BLACKROCK then switches both
            // off.
            setTrigger(0, false);
            setTrigger(1, true);
            break;
        case AnimationType::KABA:
            break;
    }
}

}  // namespace qv::app
