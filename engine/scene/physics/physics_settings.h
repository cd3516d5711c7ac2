// PhysicsSettings: a scene's physics constants — the length of the fixed step (0.02 s, 50 steps
// a second, unless the scene says otherwise) and gravity. They apply when the component wakes
// and stay until another one applies; a step outside 0.001..0.1 s is refused with an error
// line, since a step of nothing would never end a frame and a long one lets walkers slip
// through thin walls.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class PhysicsSettings : public Component {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kShortestStep = 0.001f;
    static constexpr float kLongestStep = 0.1f;

    float fixedDeltaTime = kDefaultFixedDeltaTime;
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    // Applies both now (also called on enable).
    void Apply();

protected:
    void onEnable() override { Apply(); }
};

}  // namespace qv
