// What a component with blend shapes (a skinned mesh) offers to animation: its weights by
// number, on the 0-100 scale. The Animator writes the Weight channels of its clips through it;
// a component opts in by deriving from it.
#pragma once

namespace qv {

class AnimatedWeights {
public:
    virtual ~AnimatedWeights() = default;
    virtual int animatedWeightCount() const = 0;
    // `weight` 0..100; an index outside 0..count-1 is ignored.
    virtual void setAnimatedWeight(int index, float weight) = 0;
};

}  // namespace qv
