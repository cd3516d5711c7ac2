// A clip made of keyframe curves, one per channel: what code builds for simple movements (a
// marker bobbing, a door turning) and what tests drive the state machine with. Its length is
// that of its longest curve.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/curve.h"

namespace qv::anim {

class KeyframeClip final : public Clip {
public:
    explicit KeyframeClip(std::string name) : name_(std::move(name)) {}

    // Positions and scales; keys in time order.
    KeyframeClip& vectors(Channel channel, std::vector<Key<Vec3>> keys);
    KeyframeClip& rotations(Channel channel, std::vector<Key<Quat>> keys);
    // Blend-shape weights, 0..100.
    KeyframeClip& weights(Channel channel, std::vector<Key<float>> keys);

    // Every channel a curve of it moves, in the order they were added.
    std::vector<Channel> channels() const;

    const std::string& name() const override { return name_; }
    double length() const override { return length_; }
    void sample(double time, Pose& out) const override;

private:
    template <class V>
    struct Curve {
        Channel channel;
        std::vector<Key<V>> keys;
    };
    void extend(double lastKey) { length_ = std::max(length_, lastKey); }

    std::string name_;
    double length_ = 0;
    std::vector<Curve<Vec3>> vectors_;
    std::vector<Curve<Quat>> rotations_;
    std::vector<Curve<float>> weights_;
};

}  // namespace qv::anim
