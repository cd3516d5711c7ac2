// The shared part of the 3D pass's shaders. Shadows: the receiver is pushed a texel and a half
// along its normal and read with four hardware-filtered taps (2x2 PCF each), so edges are soft
// and flat floors do not shadow themselves; the map's last tenth fades to lit, so its edge never
// shows as a line. Tone mapping keeps colours below the knee as the scene wrote them.
#include "engine/render/scene_look.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace qv::render {

const char* glslVersionLine() {
    // A phone build (GLSL ES 3.00) says "#version 300 es" with "precision highp float;" and
    // "precision highp sampler2DShadow;" here; the shaders use nothing ES lacks.
    return "#version 330 core\n";
}

namespace {
const char* g_replacement = nullptr;
}  // namespace

void replaceSceneLookGlsl(const char* source) {
    g_replacement = source;
}

const char* sceneLookGlsl() {
    if (g_replacement) return g_replacement;
    return R"(
uniform bool uShadowsOn;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightMatrix;
uniform float uShadowOffset;
uniform float uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec3 uHazeColour;
uniform vec2 uHaze;
uniform bool uToneMapping;
uniform float uExposure;

float sunVisibility(vec3 worldPosition, vec3 worldNormal) {
    if (!uShadowsOn) return 1.0;
    vec4 clip = uLightMatrix * vec4(worldPosition + worldNormal * uShadowOffset, 1.0);
    vec3 s = clip.xyz * 0.5 + 0.5;
    vec2 edge = min(s.xy, 1.0 - s.xy);
    float inside = clamp(min(edge.x, edge.y) * 10.0, 0.0, 1.0);
    if (inside <= 0.0 || s.z >= 1.0) return 1.0;
    float lit = texture(uShadowMap, vec3(s.xy, s.z - 0.0005));
    return mix(1.0, lit, inside);
}

vec3 finishColour(vec3 colour, vec3 worldPosition) {
    vec3 away = worldPosition - uCameraPosition;
    float far2 = dot(away, away);
    if (uHaze.y > 0.0 && far2 > uHaze.x * uHaze.x) {
        float far = clamp((sqrt(far2) - uHaze.x) * uHaze.y, 0.0, 1.0);
        colour = mix(colour, uHazeColour, far * far * (3.0 - 2.0 * far) * 0.85);
    }
    if (uToneMapping) {
        // Above the knee, t / (1 + t) of what is left: the same slope at the knee, white only at
        // infinity.
        const float knee = 0.8;
        vec3 c = colour * uExposure;
        vec3 t = max(c - knee, 0.0) * (1.0 / (1.0 - knee));
        colour = min(c, vec3(knee)) + (1.0 - knee) * t / (1.0 + t);
    }
    return min(colour, vec3(1.0));
}
)";
}

void SceneLookUniforms::locate(unsigned int program) {
    shadowsOn_ = glGetUniformLocation(program, "uShadowsOn");
    shadowMap_ = glGetUniformLocation(program, "uShadowMap");
    lightMatrix_ = glGetUniformLocation(program, "uLightMatrix");
    shadowOffset_ = glGetUniformLocation(program, "uShadowOffset");
    shadowTexel_ = glGetUniformLocation(program, "uShadowTexel");
    cameraPosition_ = glGetUniformLocation(program, "uCameraPosition");
    hazeColour_ = glGetUniformLocation(program, "uHazeColour");
    haze_ = glGetUniformLocation(program, "uHaze");
    toneMapping_ = glGetUniformLocation(program, "uToneMapping");
    exposure_ = glGetUniformLocation(program, "uExposure");
}

void SceneLookUniforms::apply(const FrameLook& look) const {
    const bool shadows = look.shadow.texture != 0;
    glUniform1i(shadowsOn_, shadows ? 1 : 0);
    // The sampler always names the unit, so that a program without a map bound stays valid.
    glUniform1i(shadowMap_, kShadowTextureUnit);
    if (shadows) {
        glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
        glBindTexture(GL_TEXTURE_2D, look.shadow.texture);
        glActiveTexture(GL_TEXTURE0);
        glUniformMatrix4fv(lightMatrix_, 1, GL_FALSE, glm::value_ptr(look.shadow.lightMatrix));
        glUniform1f(shadowOffset_, look.shadow.texelMetres * 1.5f);
        glUniform1f(shadowTexel_, look.shadow.size > 0 ? 1.0f / float(look.shadow.size) : 0.0f);
    }
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(look.cameraPosition));
    glUniform3fv(hazeColour_, 1, glm::value_ptr(look.skyHorizon));
    const float span = look.hazeEnd - look.hazeStart;
    glUniform2f(haze_, look.hazeStart, look.hazeEnd > 0 && span > 0 ? 1.0f / span : 0.0f);
    glUniform1i(toneMapping_, look.toneMapping ? 1 : 0);
    glUniform1f(exposure_, look.exposure);
}

}  // namespace qv::render
