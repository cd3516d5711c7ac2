// The sun's shadow map: one depth texture seen from the light over a fixed sphere of the world
// (the place the user walks in), drawn again each frame by the drawers that cast shadows. The
// light matrix is plain math, so tests check what it covers without a GL context; the texture
// needs the context current while it lives and dies.
#pragma once

#include "engine/core/math.h"

namespace qv::render {

// World to the map's clip space for a light travelling along `direction` (unit) over the sphere
// of `radius` round `centre`: the sphere fits the map across, and the depth range reaches from
// well before the sphere (tall casters between it and the sun) to its far side.
glm::mat4 shadowLightMatrix(Vec3 direction, Vec3 centre, float radius);

class ShadowMap {
public:
    static constexpr int kSize = 2048;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map's framebuffer, sets the viewport to it and clears its depth; false (nothing
    // bound) when the driver cannot make a depth texture to draw into, which is said once.
    bool begin();
    unsigned int texture() const { return texture_; }

private:
    unsigned int texture_ = 0, framebuffer_ = 0;
    bool failed_ = false;
};

}  // namespace qv::render
