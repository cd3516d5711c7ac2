// AnimationBlendShapeManager: the garment sweeps and the draping sequence.
#include "app/rites/AnimationBlendShapeManager.h"

#include <functional>

#include "app/common/Timer.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {
namespace {

// Starts garment sweeps by filling in the running-sweep fields of an AnimationBlendShape, which
// then does the per-frame work itself. Each setter hands its fixed shape and direction to target,
// which writes those fields. A garment holds one sweep, so setters called for the same garment
// overwrite one another. Ehram calls the first setter at once and gives the others to the scene's
// Timer, with this one delay for each.
constexpr float kStepDelay = 3.0f;

}  // namespace

void AnimationBlendShapeManager::onCreate() {
    SceneLocalManager::onCreate();
    anim = Ref<Animator>(GetComponent<Animator>());
}

// The slot text serves only the error line, where it tells which editor reference is empty; the
// garment is then left alone and the caller carries on.
void AnimationBlendShapeManager::target(Ref<AnimationBlendShape>& garment, const char* slot, int shape, bool rising) {
    if (!garment) {
        log::error("AnimationBlendShapeManager on " + gameObject()->path() + ": the slot " + slot + " is empty");
        return;
    }
    garment->currentIndex = shape;
    garment->activeAnim = true;
    garment->isIncrement = rising;
    // A sweep starts at the end it moves away from: a rising one at 0, a falling one at 100,
    // whatever weight the shape had before.
    garment->blendvalue = rising ? 0.0f : 100.0f;
}

void AnimationBlendShapeManager::Redaa1() {
    target(redda, "redda", 2, false);
}
void AnimationBlendShapeManager::Redaa2() {
    target(redda, "redda", 0, false);
}
void AnimationBlendShapeManager::Redaa3() {
    target(redda, "redda", 0, false);
}
void AnimationBlendShapeManager::Ezar1() {
    target(ezar, "ezar", 8, false);
}
void AnimationBlendShapeManager::Ezar2() {
    target(ezar, "ezar", 7, true);
}
void AnimationBlendShapeManager::Ezar3() {
    target(ezar, "ezar", 7, false);
}
void AnimationBlendShapeManager::Ezar4() {
    target(ezar, "ezar", 6, true);
}
void AnimationBlendShapeManager::Ezar5() {
    target(ezar, "ezar", 6, false);
}
void AnimationBlendShapeManager::Ezar6() {
    target(ezar, "ezar", 5, true);
}
void AnimationBlendShapeManager::Ezar7() {
    target(ezar, "ezar", 6, false);
}

Routine AnimationBlendShapeManager::waitSeconds(float seconds) {
    co_await WaitForSeconds{seconds};
}

void AnimationBlendShapeManager::Ehram() {
    Redaa1();
    Timer* timer = Timer::instance.get();
    // Without a Timer only the Redaa1 sweep starts: this return also skips the "Play" parameter
    // and the ezar steps.
    if (!timer) {
        log::error("AnimationBlendShapeManager on " + gameObject()->path() +
                   ": the draping needs the scene's Timer, and there is none");
        return;
    }
    // A step that falls due after the manager has gone does nothing.
    Ref<AnimationBlendShapeManager> self(this);
    // Wraps a setter for the Timer. Taking it as a member pointer lets one wrapper serve all nine
    // scheduled steps, and the manager is looked up only when the step fires.
    auto step = [self](void (AnimationBlendShapeManager::*setter)()) -> Timer::VoidCallback {
        return [self, setter] {
            if (AnimationBlendShapeManager* m = self.get()) (m->*setter)();
        };
    };
    using M = AnimationBlendShapeManager;
    timer->ShowAfter(kStepDelay, step(&M::Redaa2));
    timer->ShowAfter(kStepDelay, step(&M::Redaa3));
    StartCoroutine(waitSeconds(kStepDelay));
    // A missing Animator costs only the "Play" parameter; the ezar steps below are scheduled
    // either way.
    if (anim)
        anim->SetBool("Play", true);
    else
        log::error("AnimationBlendShapeManager on " + gameObject()->path() + ": the object has no Animator");
    timer->ShowAfter(kStepDelay, step(&M::Ezar1), step(&M::Ezar2));
    timer->ShowAfter(kStepDelay, step(&M::Ezar3), step(&M::Ezar4));
    timer->ShowAfter(kStepDelay, step(&M::Ezar5), step(&M::Ezar6));
    timer->ShowAfter(kStepDelay, step(&M::Ezar7));
}

}  // namespace qv::app
