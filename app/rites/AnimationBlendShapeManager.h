// Drapes the male pilgrim's Ihram garments: each target setter starts one sweep on the upper
// garment (redda, the rida') or the lower one (ezar, the izar), and Ehram runs the whole
// draping sequence on the gameplay scene's Timer. The garments' animation state machine, on the
// same object, gets its "Play" parameter from that sequence. A scene-local manager of "Makka";
// leans on AnimationBlendShape, the Animator and the Timer.
#pragma once

#include "app/common/ManagerSingleton.h"
#include "app/rites/AnimationBlendShape.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/scene/anim/animator.h"

namespace qv::app {

class AnimationBlendShapeManager : public SceneLocalManager<AnimationBlendShapeManager> {
public:
    // Editor data.
    Ref<AnimationBlendShape> redda;
    Ref<AnimationBlendShape> ezar;
    // The state machine on this object, taken on creation.
    Ref<Animator> anim;

    // One sweep each: blend shape, direction and start value as their table gives them.
    void Redaa1();  // redda, shape 2, falling from 100
    void Redaa2();  // redda, shape 0, falling from 100
    void Redaa3();  // redda, shape 0, falling from 100
    void Ezar1();   // ezar, shape 8, falling from 100
    void Ezar2();   // ezar, shape 7, rising from 0
    void Ezar3();   // ezar, shape 7, falling from 100
    void Ezar4();   // ezar, shape 6, rising from 0
    void Ezar5();   // ezar, shape 6, falling from 100
    void Ezar6();   // ezar, shape 5, rising from 0
    void Ezar7();   // ezar, shape 6, falling from 100

    // Redaa1 at once; every later step falls due together 3 seconds on, in the order they were
    // scheduled, each replacing the target before it on its garment; "Play" set on the way.
    void Ehram();
    // Kept for controls to bind to; they do nothing.
    void ResetValues() {}
    void Etba3() {}

protected:
    void onCreate() override;

private:
    void target(Ref<AnimationBlendShape>& garment, const char* slot, int shape, bool rising);
    Routine waitSeconds(float seconds);
};

}  // namespace qv::app
