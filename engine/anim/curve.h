// Keyframe curves: values at times, sampled in between. Linear goes straight from key to key;
// Smooth follows a curve through the keys with no corner at any of them (a Catmull-Rom curve,
// at rest at the first and the last key) for positions and numbers, and eases in and out of
// each key for rotations. Rotations turn the shorter way between two keys. Before the first key
// a curve holds the first value, after the last the last.
#pragma once

#include <algorithm>
#include <span>

#include "engine/core/math.h"

namespace qv::anim {

enum class Interpolation { Linear, Smooth };

template <class V>
struct Key {
    double time = 0;
    V value{};
    // How the curve runs from this key to the next.
    Interpolation interpolation = Interpolation::Linear;
};

namespace detail {

// The segment that holds `t`: the last key at or before it. Keys are in time order.
template <class V>
std::size_t segmentAt(std::span<const Key<V>> keys, double t) {
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](double x, const Key<V>& k) { return x < k.time; });
    return static_cast<std::size_t>(after - keys.begin()) - 1;
}

}  // namespace detail

// Positions, scales, weights: V is float or Vec3.
template <class V>
V sampleCurve(std::span<const Key<V>> keys, double t) {
    if (keys.empty()) return V{};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const std::size_t i = detail::segmentAt(keys, t);
    const Key<V>& a = keys[i];
    const Key<V>& b = keys[i + 1];
    const double span = b.time - a.time;
    const float u = static_cast<float>((t - a.time) / span);
    if (a.interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * u;
    // The slope at an inner key runs from its neighbour before to its neighbour after.
    auto slope = [&](std::size_t k) -> V {
        if (k == 0 || k + 1 >= keys.size()) return V{};
        return (keys[k + 1].value - keys[k - 1].value) *
               static_cast<float>(1.0 / (keys[k + 1].time - keys[k - 1].time));
    };
    const float u2 = u * u, u3 = u2 * u;
    const float s = static_cast<float>(span);
    return a.value * (2 * u3 - 3 * u2 + 1) + slope(i) * (s * (u3 - 2 * u2 + u)) + b.value * (3 * u2 - 2 * u3) +
           slope(i + 1) * (s * (u3 - u2));
}

inline Quat sampleRotation(std::span<const Key<Quat>> keys, double t) {
    if (keys.empty()) return Quat{1, 0, 0, 0};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const std::size_t i = detail::segmentAt(keys, t);
    const Key<Quat>& a = keys[i];
    const Key<Quat>& b = keys[i + 1];
    float u = static_cast<float>((t - a.time) / (b.time - a.time));
    if (a.interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
    // glm::slerp turns the shorter way.
    return glm::normalize(glm::slerp(a.value, b.value, u));
}

}  // namespace qv::anim
