// RenderSettings: the ambient term, and while live an instance the frame's lighting is read
// from. Negative intensities would darken lit faces below black.
#include "engine/scene/render_settings.h"

#include <algorithm>

namespace qv {

Vec3 RenderSettings::ambient() const {
    const float k = std::max(ambientIntensity, 0.0f);
    return Vec3(ambientLight.r, ambientLight.g, ambientLight.b) * k;
}

DrawKind RenderSettings::drawKind() {
    static const DrawKind kind = drawKindNamed("RenderSettings");
    return kind;
}

void RenderSettings::onEnable() {
    shown_.show(*this, drawKind());
}

void RenderSettings::onDisable() {
    shown_.hide();
}

}  // namespace qv
