// MeshShader: GLSL 3.30 core (what the window's context guarantees). Normals go through the
// inverse-transpose of the model matrix so that stretched shapes (a capsule pilgrim) still
// light correctly.
#include "engine/render/mesh_shader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_program.h"

namespace qv::render {
namespace {

constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* kFragmentSource = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 colour = uColor.rgb;
    if (uLit) {
        float facing = max(dot(normalize(vNormal), uToLight), 0.0);
        colour *= uAmbient + uLightColor * facing;
    }
    fragColor = vec4(min(colour, vec3(1.0)), uColor.a);
}
)";

}  // namespace

MeshShader::~MeshShader() {
    if (program_) glDeleteProgram(program_);
}

bool MeshShader::build(std::string& error) {
    const GLuint program = buildProgram(kVertexSource, kFragmentSource, error);
    if (!program) return false;
    program_ = program;
    model_ = glGetUniformLocation(program, "uModel");
    viewProjection_ = glGetUniformLocation(program, "uViewProjection");
    normalMatrix_ = glGetUniformLocation(program, "uNormalMatrix");
    color_ = glGetUniformLocation(program, "uColor");
    lit_ = glGetUniformLocation(program, "uLit");
    toLight_ = glGetUniformLocation(program, "uToLight");
    lightColor_ = glGetUniformLocation(program, "uLightColor");
    ambient_ = glGetUniformLocation(program, "uAmbient");
    return true;
}

void MeshShader::beginFrame(const glm::mat4& viewProjection, const FrameLighting& lighting) const {
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The shader wants the way towards the light, the opposite of the way it travels.
    const Vec3 toLight = -lighting.lightDirection;
    glUniform3fv(toLight_, 1, glm::value_ptr(toLight));
    glUniform3fv(lightColor_, 1, glm::value_ptr(lighting.lightColor));
    glUniform3fv(ambient_, 1, glm::value_ptr(lighting.ambient));
}

void MeshShader::setObject(const glm::mat4& model, Color color, bool lit) const {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(color_, color.r, color.g, color.b, color.a);
    glUniform1i(lit_, lit ? 1 : 0);
}

}  // namespace qv::render
