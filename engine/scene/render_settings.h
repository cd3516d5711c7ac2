// RenderSettings: the scene-wide light that comes from everywhere (ambient), so that faces
// turned away from the sun are dim rather than black. One per scene; the first live one in
// scene order is used, and a scene without one gets the defaults below. The sky is the
// drawing camera's `backgroundColor` (each camera clears to its own, so the video camera can
// show black behind a clip while the walking cameras show the sky) unless it
// asks for the sky of these settings. Everything past the ambient term is off by default, so a scene looks as its
// colours say.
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
    // The sky of cameras that clear to the sky (Camera::clearFlags): a gradient from
    // `skyHorizon` up to `skyZenith`, with a glow round the sun.
    Color skyZenith{0.3f, 0.52f, 0.82f, 1.0f};
    Color skyHorizon{0.86f, 0.88f, 0.88f, 1.0f};
    // Distant things fade into the horizon's haze from `hazeStart` to `hazeEnd` metres away; a
    // hazeEnd of 0 keeps the air clear.
    float hazeStart = 0.0f;
    float hazeEnd = 0.0f;
    // Bright colours (sunlit marble, highlights) roll off smoothly towards white instead of
    // clipping; colours below the knee stay as the scene wrote them. `exposure` scales the
    // light before that.
    bool toneMapping = false;
    float exposure = 1.0f;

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
