// Light: the scene's sun, a directional light that shines along its object's forward (+Z), so
// turning the object aims it; where the object stands does not matter. Lit materials get
// colour x intensity on the faces turned towards it, and, with `shadows`, are dark where
// something stands between them and the light. One light is used per frame: the first live
// Light in scene order (see draw_list.h); others are left unused.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/render_instances.h"

namespace qv {

class Light : public Component {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    // Shadows from this light: one map over the sphere of `shadowRadius` metres round
    // `shadowCentre` (the place the user walks in), softened at its edges; outside it nothing is
    // shadowed.
    bool shadows = false;
    Vec3 shadowCentre{0, 0, 0};
    float shadowRadius = 60.0f;

    // The unit direction the light travels in, in world space.
    Vec3 direction() const;

    static DrawKind drawKind();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    RenderSlot shown_;
};

}  // namespace qv
