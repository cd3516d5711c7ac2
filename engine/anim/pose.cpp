// Pose: a short list searched in order (a figure has a few dozen channels).
#include "engine/anim/pose.h"

namespace qv::anim {

// Keeps one value per channel by overwriting in set, which lets blend append to its output without
// searching it.
void Pose::set(const Channel& channel, ChannelValue value) {
    for (auto& [c, v] : values_)
        if (c == channel) {
            v = value;
            return;
        }
    values_.emplace_back(channel, value);
}

const ChannelValue* Pose::find(const Channel& channel) const {
    for (const auto& [c, v] : values_)
        if (c == channel) return &v;
    return nullptr;
}

// `out` must be neither of the inputs, since it is emptied before they are read.
void Pose::blend(const Pose& from, const Pose& to, float t, Pose& out) {
    out.clear();
    for (const auto& [c, a] : from.values_) {
        const ChannelValue* b = to.find(c);
        if (!b) {
            out.values_.emplace_back(c, a);
        } else if (c.property == Property::Rotation) {
            out.values_.emplace_back(c, fromQuat(glm::normalize(glm::slerp(toQuat(a), toQuat(*b), t))));
        } else {
            // Weights 20 and 60 at t = 0.25 give 20 + 40 * 0.25 = 30.
            out.values_.emplace_back(c, a + (*b - a) * t);
        }
    }
    for (const auto& [c, b] : to.values_)
        if (!from.find(c)) out.values_.emplace_back(c, b);
}

}  // namespace qv::anim
