// The sun's shadow map: one depth texture seen from the light over a fixed sphere of the world
// (the place the user walks in), in two layers (scene_drawer.h's ShadowRound): what stands still,
// drawn when that changes, and the live map, the still layer with what moves drawn over it. The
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
    static constexpr int kSize = 1024;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the still layer's framebuffer, sets the viewport to it and clears its depth; false
    // (nothing bound) when the driver cannot make depth textures to draw into, which is said once.
    bool beginStill();
    // Binds the map the shaders read, with the still layer copied into it.
    bool beginLive();
    unsigned int texture() const { return layers_[1].texture; }
    unsigned int stillTexture() const { return layers_[0].texture; }

private:
    struct Layer {
        unsigned int texture = 0, framebuffer = 0;
    };
    bool ready();
    bool make(Layer& layer);

    Layer layers_[2];  // still, live
    bool failed_ = false;
};

}  // namespace qv::render
