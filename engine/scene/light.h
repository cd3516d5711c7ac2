// Light: the scene's sun, a directional light that shines along its object's forward (+Z), so
// turning the object aims it; where the object stands does not matter. Lit materials get
// colour x intensity on the faces turned towards it. One light is used per frame: the first live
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
