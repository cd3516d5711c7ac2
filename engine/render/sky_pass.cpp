// SkyPass: the view ray of each pixel comes from the inverse of the view-projection, so the
// gradient stays level whatever the camera's tilt. The triangle's corners are made from the
// vertex index; the vertex array holds no buffers.
#include "engine/render/sky_pass.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"

namespace qv::render {
namespace {

constexpr const char* kVertexSource = R"(
out vec2 vClip;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vClip = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kFragmentBody = R"(
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColour;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - uCameraPosition);
    float up = max(ray.y, 0.0);
    vec3 colour = mix(uHorizon, uZenith, pow(up, 0.45));
    float toSun = max(dot(ray, uToSun), 0.0);
    colour += uSunColour * (0.12 * pow(toSun, 6.0) + 0.5 * pow(toSun, 200.0));
    fragColor = vec4(finishColour(colour, uCameraPosition), 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
    if (program_) glDeleteProgram(program_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool SkyPass::ready() {
    if (program_) return true;
    if (failed_) return false;
    std::string error;
    const std::string vertex = std::string(glslVersionLine()) + kVertexSource;
    const std::string fragment = std::string(glslVersionLine()) + sceneLookGlsl() + kFragmentBody;
    program_ = buildProgram(vertex.c_str(), fragment.c_str(), error);
    if (!program_) {
        log::error("3D drawing: the sky's shader does not build, the sky is one colour: " + error);
        failed_ = true;
        return false;
    }
    inverseViewProjection_ = glGetUniformLocation(program_, "uInverseViewProjection");
    zenith_ = glGetUniformLocation(program_, "uZenith");
    horizon_ = glGetUniformLocation(program_, "uHorizon");
    toSun_ = glGetUniformLocation(program_, "uToSun");
    sunColour_ = glGetUniformLocation(program_, "uSunColour");
    lookUniforms_.locate(program_);
    glGenVertexArrays(1, &vertexArray_);
    return true;
}

void SkyPass::draw(const SceneFrame& frame) {
    if (!ready()) return;
    const glm::mat4 inverse = glm::inverse(frame.projection * frame.view);
    glUseProgram(program_);
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(zenith_, 1, glm::value_ptr(frame.look.skyZenith));
    glUniform3fv(horizon_, 1, glm::value_ptr(frame.look.skyHorizon));
    const Vec3 toSun = -frame.lighting.lightDirection;
    glUniform3fv(toSun_, 1, glm::value_ptr(toSun));
    glUniform3fv(sunColour_, 1, glm::value_ptr(frame.lighting.lightColor));
    // The sky is not in the distance's haze, and has no shadows to read.
    FrameLook look = frame.look;
    look.hazeEnd = 0;
    look.shadow.texture = 0;
    lookUniforms_.apply(look);
    // Only where nothing was drawn: the depth there is still the clear's far plane.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace qv::render
