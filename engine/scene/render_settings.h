// RenderSettings: the scene-wide light that comes from everywhere (ambient), so that faces
// turned away from the sun are dim rather than black. One per scene; the first live one in
// scene order is used, and a scene without one gets the defaults below. The sky is the
// drawing camera's `backgroundColor` (each camera clears to its own, so the video camera can
// show black behind a clip while the walking cameras show the sky).
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/render_instances.h"

namespace qv {

class RenderSettings : public Component {
public:
    static constexpr Color kDefaultAmbient{0.4f, 0.4f, 0.42f, 1.0f};

    Color ambientLight = kDefaultAmbient;
    float ambientIntensity = 1.0f;

    // ambientLight x ambientIntensity, as the shader adds it.
    Vec3 ambient() const;

    static DrawKind drawKind();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    RenderSlot shown_;
};

}  // namespace qv
