// A pose: what sampled clips say about their targets this frame, channel by channel: the local
// position, rotation or scale of a named target (a path below the animated object, "" for the
// object itself), or the weight of one blend shape of it (0..100). Clips write poses; the state
// machine blends them; the Animator component applies them to the scene.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace qv::anim {

enum class Property : std::uint8_t { Position, Rotation, Scale, Weight };

struct Channel {
    std::string target;
    Property property = Property::Position;
    int index = 0;  // the blend shape, for Weight
    bool operator==(const Channel&) const = default;
};

// A channel's value: xyz for a position or scale, a quaternion (x, y, z, w) for a rotation, x for
// a weight.
using ChannelValue = Vec4;

inline ChannelValue fromQuat(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(ChannelValue v) {
    return Quat(v.w, v.x, v.y, v.z);
}

class Pose {
public:
    void set(const Channel& channel, ChannelValue value);
    const ChannelValue* find(const Channel& channel) const;
    const std::vector<std::pair<Channel, ChannelValue>>& values() const { return values_; }
    bool empty() const { return values_.empty(); }
    void clear() { values_.clear(); }

    // `from` and `to` mixed, `t` of the way to `to` (0..1). A channel only one of them moves
    // keeps that one's value: a pose knows nothing of where an unmoved target rests.
    static void blend(const Pose& from, const Pose& to, float t, Pose& out);

private:
    std::vector<std::pair<Channel, ChannelValue>> values_;
};

}  // namespace qv::anim
