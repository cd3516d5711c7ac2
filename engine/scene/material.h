// Material: how a mesh is coloured. Written inline on a MeshRenderer, or kept as a data asset
// that many renderers share (data/assets/<path>.json, type "Material"). A lit material is shaded
// by the scene's directional light and ambient light; a flat one shows its colour as it is, at
// any angle (markers, the sky-facing arrows, stand-ins that must read as one colour).
//
// A material may name a picture (`texture`, under the media folder). The meshes carry no texture
// coordinates, so the picture is laid on each face from the side it faces: repeated every
// `textureScale` metres (cloth, marble, stone), or, with a scale of 0, stretched once over the
// face of the mesh's box (a door, a band of writing). The picture's colours are then what shows,
// times `tint`; `color` stays what the mesh looks like when the picture cannot be read, and what
// it looks like from afar. A colour with an alpha below 1 is see-through (glass): such meshes are
// drawn after the others, farthest first, and cast no shadow. `specular` (0 to 1) adds the sun's
// highlight of polished metal or stone.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace qv {

struct Material {
    Color color{1, 1, 1, 1};
    bool lit = true;
    std::string texture;
    float textureScale = 0.0f;
    Color tint{1, 1, 1, 1};
    float specular = 0.0f;
    // Off for what lies flat on the ground (floors, paint): it can shade nothing, and drawing it
    // into the shadow map is most of the map's cost.
    bool castShadows = true;

    bool transparent() const { return color.a < 1.0f; }
    bool operator==(const Material&) const = default;
};

}  // namespace qv
