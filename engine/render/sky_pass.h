// The sky behind the scene: one triangle over the whole view, coloured by the direction each
// pixel looks in: the horizon's haze rising into the zenith's blue, a glow round the sun, and
// the horizon's colour below it (the far floor meets it without a seam). Drawn after the opaque
// round, only where the depth is still the clear's far plane, so each pixel is shaded once on a
// software renderer; it writes no depth. A program that does not build says so once and the flat clear colour stays.
// Needs the GL context current.
#pragma once

#include "engine/render/draw_list.h"

namespace qv::render {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    void draw(const SceneFrame& frame);

private:
    bool ready();

    unsigned int program_ = 0, vertexArray_ = 0;
    bool failed_ = false;
    int inverseViewProjection_ = -1, zenith_ = -1, horizon_ = -1, toSun_ = -1, sunColour_ = -1;
    SceneLookUniforms lookUniforms_;
};

}  // namespace qv::render
