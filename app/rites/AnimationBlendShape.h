// Sweeps one blend shape of a garment mesh at a time, one weight a frame on the 0-100 scale:
// a rising sweep writes v, v + s, ... while the value is below 100, a falling one 100, 100 - s,
// ... while it is above 0, and each stops without writing once it reaches its end (s is
// blendSpeed). A new target replaces the running one at once. The weights go to the component
// of the same object that has blend shapes (a skinned mesh renderer; any AnimatedWeights).
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/anim/animated_weights.h"
#include "engine/scene/component.h"

namespace qv::assets {
struct Model;
}

namespace qv::app {

class AnimationBlendShape : public Component {
public:
    // Read on the first frame from the renderer.
    int blendShapeCount = 0;
    // Editor data.
    float blendSpeed = 1.0f;
    // The running sweep.
    int currentIndex = 0;
    bool activeAnim = false;
    bool isIncrement = false;
    float blendvalue = 0.0f;

    // The renderer on this object whose weights are swept (taken on creation); null when the
    // object has none.
    AnimatedWeights* skinnedMeshRenderer() const;
    // That renderer's shared mesh, when it is a skinned mesh renderer; null otherwise.
    std::shared_ptr<const assets::Model> skinnedMesh() const;

    void Active(int index, bool activeAnim, bool isIncrement, float currentBlend);
    void SetIcrementAnimation(int index);
    void SetDecrementAnimation(int index);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void write(int index, float weight);

    Ref<Component> renderer_;
};

}  // namespace qv::app
