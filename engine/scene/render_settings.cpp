// RenderSettings: the ambient term. Negative intensities would darken lit faces below black.
#include "engine/scene/render_settings.h"

#include <algorithm>

namespace qv {

Vec3 RenderSettings::ambient() const {
    const float k = std::max(ambientIntensity, 0.0f);
    return Vec3(ambientLight.r, ambientLight.g, ambientLight.b) * k;
}

}  // namespace qv
