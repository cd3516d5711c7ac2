// Material: how a mesh is coloured. Written inline on a MeshRenderer, or kept as a data asset
// that many renderers share (data/assets/<path>.json, type "Material"). A lit material is shaded
// by the scene's directional light and ambient light; a flat one shows its colour as it is, at
// any angle (markers, the sky-facing arrows, stand-ins that must read as one colour).
#pragma once

#include "engine/core/math.h"

namespace qv {

struct Material {
    Color color{1, 1, 1, 1};
    bool lit = true;

    bool operator==(const Material&) const = default;
};

}  // namespace qv
