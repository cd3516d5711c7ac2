// An animation clip: a named, timed thing that writes a pose when sampled. The engine knows
// clips only through this face, so that any kind can drive a figure: keyframes built in code
// (KeyframeClip), or the clips of a model file. A ClipSource hands out clips by name; a model
// component implements it so that the Animator on its object finds the model's clips.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/pose.h"

namespace qv::anim {

class Clip {
public:
    virtual ~Clip() = default;
    virtual const std::string& name() const = 0;
    // Seconds; 0 for a clip that is a single pose.
    virtual double length() const = 0;
    // Writes the pose at `time` (0..length) into `out`, over what `out` already holds.
    virtual void sample(double time, Pose& out) const = 0;
};

using ClipPtr = std::shared_ptr<const Clip>;

class ClipSource {
public:
    virtual ~ClipSource() = default;
    // The clip called `name`, or null.
    virtual ClipPtr findClip(const std::string& name) const = 0;
};

}  // namespace qv::anim
