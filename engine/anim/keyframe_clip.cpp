// KeyframeClip: each curve sampled into its channel.
#include "engine/anim/keyframe_clip.h"

namespace qv::anim {

// Stores each curve as a channel with its keys and, when sampled, evaluates them all at one time
// into the pose. Each adder reads the last key's time before the keys are moved away. That time
// can only lengthen the clip, so a shorter curve holds its last value until the end.
KeyframeClip& KeyframeClip::vectors(Channel channel, std::vector<Key<Vec3>> keys) {
    if (!keys.empty()) extend(keys.back().time);
    vectors_.push_back({std::move(channel), std::move(keys)});
    return *this;
}

KeyframeClip& KeyframeClip::rotations(Channel channel, std::vector<Key<Quat>> keys) {
    if (!keys.empty()) extend(keys.back().time);
    rotations_.push_back({std::move(channel), std::move(keys)});
    return *this;
}

KeyframeClip& KeyframeClip::weights(Channel channel, std::vector<Key<float>> keys) {
    if (!keys.empty()) extend(keys.back().time);
    weights_.push_back({std::move(channel), std::move(keys)});
    return *this;
}

// Grouped by kind: vectors, then rotations, then weights, each group in the order of adding.
std::vector<Channel> KeyframeClip::channels() const {
    std::vector<Channel> out;
    for (const auto& c : vectors_) out.push_back(c.channel);
    for (const auto& c : rotations_) out.push_back(c.channel);
    for (const auto& c : weights_) out.push_back(c.channel);
    return out;
}

void KeyframeClip::sample(double time, Pose& out) const {
    for (const auto& c : vectors_) {
        // Vec3 is spelled out because a vector does not convert to a span while the template
        // argument is being deduced.
        const Vec3 v = sampleCurve<Vec3>(c.keys, time);
        out.set(c.channel, ChannelValue(v, 0));
    }
    for (const auto& c : rotations_) out.set(c.channel, fromQuat(sampleRotation(c.keys, time)));
    for (const auto& c : weights_) out.set(c.channel, ChannelValue(sampleCurve<float>(c.keys, time), 0, 0, 0));
}

}  // namespace qv::anim
