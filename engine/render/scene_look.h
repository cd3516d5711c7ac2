// What every drawer of the 3D pass shares beyond the light: the sun's shadow map and its light
// matrix, the haze of distant things, and the tone mapping that rolls bright colours off before
// they reach the screen. The scene renderer fills it each frame (SceneFrame::look); a drawer
// with shaders of its own joins in three steps:
//  1. its fragment shader starts with sceneLookGlsl() (after the version line) and ends with
//       float sun = sunVisibility(worldPosition, worldNormal);   // 0 in shadow, 1 in the sun
//       fragColor = vec4(finishColour(litColour, worldPosition), alpha);
//  2. after linking, SceneLookUniforms::locate(program); at the start of each frame, with its
//     program bound, SceneLookUniforms::apply(frame.look) (it binds the shadow map to
//     kShadowTextureUnit, so the drawer's own textures use the units below it);
//  3. to cast shadows, it overrides SceneDrawer::drawShadows and draws its depth from
//     frame.look.shadow.lightMatrix into the bound target.
// GLSL 3.30 core, kept within GLSL ES 3.00 so that a phone build only swaps the version line.
#pragma once

#include "engine/core/math.h"

namespace qv::render {

struct ShadowView {
    // The depth texture, compare mode on; 0 when this frame has no shadows.
    unsigned int texture = 0;
    // World to the map's clip space (x, y and depth in -1..1).
    glm::mat4 lightMatrix{1.0f};
    // One texel of the map across, in metres: how far a receiver is pushed off its surface so
    // that it does not shadow itself.
    float texelMetres = 0.0f;
    int size = 0;
};

struct FrameLook {
    // The sky as a gradient (the camera clears to the scene's sky); else its flat colour.
    bool skyGradient = false;
    Vec3 skyZenith{0.3f, 0.52f, 0.82f};
    Vec3 skyHorizon{0.86f, 0.88f, 0.88f};
    // Haze from hazeStart to hazeEnd metres; hazeEnd 0: none.
    float hazeStart = 0.0f, hazeEnd = 0.0f;
    bool toneMapping = false;
    float exposure = 1.0f;
    // The light asks for shadows; shadow.texture says whether this frame has them.
    bool shadowsWanted = false;
    ShadowView shadow;
    Vec3 cameraPosition{0, 0, 0};
    // Materials' pictures are drawn; off, every mesh shows its colour.
    bool textures = true;
};

// The texture unit the shadow map is bound to while a drawer's program is in use.
inline constexpr int kShadowTextureUnit = 7;

// The version line, and the shared uniforms and functions to follow it in a fragment shader.
const char* glslVersionLine();
const char* sceneLookGlsl();
// Puts other GLSL in place of the shared part for the shaders built from now on (null: the
// built-in one again): for a driver that needs its own, and for tests to see what a driver
// that refuses the shaders leaves on screen.
void replaceSceneLookGlsl(const char* source);

class SceneLookUniforms {
public:
    void locate(unsigned int program);
    // For the program in use.
    void apply(const FrameLook& look) const;

private:
    int shadowsOn_ = -1, shadowMap_ = -1, lightMatrix_ = -1, shadowOffset_ = -1, shadowTexel_ = -1;
    int cameraPosition_ = -1, hazeColour_ = -1, haze_ = -1, toneMapping_ = -1, exposure_ = -1;
};

}  // namespace qv::render
