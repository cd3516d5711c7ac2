// Light: its direction from the object's rotation alone; while live, an instance the frame's
// lighting is read from.
#include "engine/scene/light.h"

#include "engine/scene/game_object.h"

namespace qv {

Vec3 Light::direction() const {
    const Vec3 d = transform().forward();
    // A rotation read from data is normalised, but a forward of zero length must still not
    // reach the shader as NaN.
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : -kUp;
}

DrawKind Light::drawKind() {
    static const DrawKind kind = drawKindNamed("Light");
    return kind;
}

void Light::onEnable() {
    shown_.show(*this, drawKind());
}

void Light::onDisable() {
    shown_.hide();
}

}  // namespace qv
