// Keyframe curves sampled between their keys: straight lines, the smooth curve through the keys
// (no overshoot at its ends, no corner at an inner key), rotations the shorter way.
#include <gtest/gtest.h>

#include "engine/anim/curve.h"

namespace qv::anim {
namespace {

using I = Interpolation;

TEST(Curve, SamplesPositionsBetweenKeys) {
    const std::vector<Key<Vec3>> linear{
        {1, {0, 0, 0}, I::Linear}, {3, {4, 0, 0}, I::Linear}, {4, {4, 2, 0}, I::Linear}};
    const std::vector<Key<Vec3>> smooth{
        {1, {0, 0, 0}, I::Smooth}, {3, {4, 0, 0}, I::Smooth}, {4, {4, 2, 0}, I::Smooth}};
    struct Case {
        const std::vector<Key<Vec3>>* keys;
        double t;
        Vec3 expected;
    };
    const Case cases[] = {
        {&linear, 0, {0, 0, 0}},    // before the first key: held
        {&linear, 2, {2, 0, 0}},    // half way
        {&linear, 3.5, {4, 1, 0}},  // the second segment
        {&linear, 9, {4, 2, 0}},    // after the last key: held
        {&smooth, 1, {0, 0, 0}},    // the keys themselves are met exactly
        {&smooth, 3, {4, 0, 0}},   {&smooth, 4, {4, 2, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 v = sampleCurve<Vec3>(*c.keys, c.t);
        EXPECT_NEAR(glm::length(v - c.expected), 0, 1e-5) << "t=" << c.t;
    }
    // Smooth starts at rest: a quarter of the way in time it has gone less than a quarter of the way.
    EXPECT_LT(sampleCurve<Vec3>(smooth, 1.5).x, 1.0f);
    // No corner at the inner key: the speed just before and just after it agrees.
    const float e = 1e-3f;
    const Vec3 before = (sampleCurve<Vec3>(smooth, 3) - sampleCurve<Vec3>(smooth, 3 - e)) / e;
    const Vec3 after = (sampleCurve<Vec3>(smooth, 3 + e) - sampleCurve<Vec3>(smooth, 3)) / e;
    EXPECT_NEAR(glm::length(before - after), 0, 0.05);
    // A linear corner stays a corner.
    const Vec3 lb = (sampleCurve<Vec3>(linear, 3) - sampleCurve<Vec3>(linear, 3 - e)) / e;
    const Vec3 la = (sampleCurve<Vec3>(linear, 3 + e) - sampleCurve<Vec3>(linear, 3)) / e;
    EXPECT_GT(glm::length(lb - la), 1);
}

TEST(Curve, RotationsTurnTheShorterWay) {
    const Quat a = quatFromEulerDegrees({0, 170, 0});
    const Quat b = quatFromEulerDegrees({0, -170, 0});
    for (I how : {I::Linear, I::Smooth}) {
        const std::vector<Key<Quat>> keys{{0, a, how}, {2, b, how}};
        // Half way from 170 to -170 through 180, not through 0.
        const Vec3 forward = sampleRotation(keys, 1) * kForward;
        EXPECT_NEAR(forward.z, -1, 1e-4);
        // Smooth eases out of the first key: after a tenth of the time it has turned less.
        const float turned = glm::angle(glm::inverse(a) * sampleRotation(keys, 0.2));
        if (how == I::Linear)
            EXPECT_NEAR(turned, glm::radians(2.0f), 1e-3);
        else
            EXPECT_LT(turned, glm::radians(1.0f));
    }
}

}  // namespace
}  // namespace qv::anim
