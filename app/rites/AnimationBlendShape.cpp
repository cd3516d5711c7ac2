// AnimationBlendShape: the per-frame sweep of one blend-shape weight.
#include "app/rites/AnimationBlendShape.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/skinned_mesh_renderer.h"

namespace qv::app {

// Moves one blend-shape weight a step per frame, up towards 100 or down towards 0. Active sets the
// index, the direction and the starting value, and onUpdate then steps until the limit is reached
// and activeAnim is cleared. The renderer is held as a plain component and cast at each use.
AnimatedWeights* AnimationBlendShape::skinnedMeshRenderer() const {
    return dynamic_cast<AnimatedWeights*>(renderer_.get());
}

std::shared_ptr<const assets::Model> AnimationBlendShape::skinnedMesh() const {
    auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(renderer_.get());
    return renderer ? renderer->sharedMesh() : nullptr;
}

void AnimationBlendShape::onCreate() {
    // The first component that offers animated weights is taken, so order matters if an object has
    // several.
    for (const auto& c : gameObject()->components())
        if (dynamic_cast<AnimatedWeights*>(c.get())) {
            renderer_ = Ref<Component>(c.get());
            return;
        }
    // The sweep still runs its course, so that the garment steps behave the same; it only has
    // nothing to show.
    log::error("AnimationBlendShape on " + gameObject()->path() + ": the object has no mesh with blend shapes");
}

void AnimationBlendShape::onStart() {
    if (AnimatedWeights* weights = skinnedMeshRenderer()) blendShapeCount = weights->animatedWeightCount();
}

void AnimationBlendShape::Active(int index, bool active, bool increment, float currentBlend) {
    currentIndex = index;
    activeAnim = active;
    isIncrement = increment;
    blendvalue = currentBlend;
}

void AnimationBlendShape::onUpdate() {
    if (!activeAnim) return;
    if (isIncrement)
        SetIcrementAnimation(currentIndex);
    else
        SetDecrementAnimation(currentIndex);
}

void AnimationBlendShape::SetIcrementAnimation(int index) {
    // The weight is written before the step. From 0 with a speed of 25, four frames write 0, 25,
    // 50 and 75, and the fifth finds 100 and ends the sweep.
    if (blendvalue < 100.0f) {
        write(index, blendvalue);
        blendvalue += blendSpeed;
    } else {
        activeAnim = false;
    }
}

void AnimationBlendShape::SetDecrementAnimation(int index) {
    if (blendvalue > 0.0f) {
        write(index, blendvalue);
        blendvalue -= blendSpeed;
    } else {
        activeAnim = false;
    }
}

void AnimationBlendShape::write(int index, float weight) {
    if (AnimatedWeights* weights = skinnedMeshRenderer()) weights->setAnimatedWeight(index, weight);
}

}  // namespace qv::app
