// What a component that holds a figure's skeleton of its own (a skinned mesh renderer's model
// nodes, which are not scene objects) offers to animation: it takes the channels whose target
// names one of its nodes. The Animator asks the components of its own object first, and only
// then looks for a scene object below it by that path.
#pragma once

#include "engine/anim/pose.h"

namespace qv {

class AnimatedNodes {
public:
    virtual ~AnimatedNodes() = default;
    // True when `channel.target` names one of this component's nodes (a position, rotation or
    // scale of it, or a weight of its mesh's blend shapes, 0..100); the value is then taken.
    virtual bool setAnimatedChannel(const anim::Channel& channel, const anim::ChannelValue& value) = 0;
};

}  // namespace qv
