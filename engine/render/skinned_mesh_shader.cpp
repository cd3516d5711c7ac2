// SkinnedMeshShader: blend shapes first (they are authored on the rest shape), then the skin.
// Normals go through the inverse-transpose of the object's matrix, as the mesh shader's do;
// the joints' own matrices are rotations with at most an even scale, so theirs need none.
#include "engine/render/skinned_mesh_shader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_program.h"

namespace qv::render {
namespace {

constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform bool uSkinned;
uniform sampler2D uJoints;
uniform sampler2D uMorphs;
uniform int uVertexCount;
uniform int uMorphCount;
uniform int uMorphTarget[8];
uniform float uMorphWeight[8];
out vec3 vNormal;
out vec2 vUv;

const int kRow = 1024;

vec3 morphOffset(int texel) {
    return texelFetch(uMorphs, ivec2(texel % kRow, texel / kRow), 0).xyz;
}

mat4 joint(uint j) {
    int x = int(j) * 4;
    return mat4(texelFetch(uJoints, ivec2(x, 0), 0), texelFetch(uJoints, ivec2(x + 1, 0), 0),
                texelFetch(uJoints, ivec2(x + 2, 0), 0), texelFetch(uJoints, ivec2(x + 3, 0), 0));
}

void main() {
    vec3 position = aPosition;
    vec3 normal = aNormal;
    for (int k = 0; k < uMorphCount; ++k) {
        // Each blend shape holds every vertex's position offset, then every vertex's normal's.
        int first = uMorphTarget[k] * 2 * uVertexCount + gl_VertexID;
        position += uMorphWeight[k] * morphOffset(first);
        normal += uMorphWeight[k] * morphOffset(first + uVertexCount);
    }
    mat4 skin = mat4(1.0);
    if (uSkinned) {
        skin = aWeights.x * joint(aJoints.x) + aWeights.y * joint(aJoints.y) + aWeights.z * joint(aJoints.z) +
               aWeights.w * joint(aJoints.w);
    }
    vNormal = uNormalMatrix * (mat3(skin) * normal);
    vUv = aUv;
    gl_Position = uViewProjection * (uModel * (skin * vec4(position, 1.0)));
}
)";

constexpr const char* kFragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform bool uTextured;
uniform sampler2D uPicture;
uniform bool uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uTextured) base *= texture(uPicture, vUv);
    vec3 colour = base.rgb;
    if (uLit) {
        // A cloth seen from behind is lit on the side that is seen.
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        colour *= uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
    }
    fragColor = vec4(min(colour, vec3(1.0)), base.a);
}
)";

}  // namespace

SkinnedMeshShader::~SkinnedMeshShader() {
    if (program_) glDeleteProgram(program_);
}

bool SkinnedMeshShader::build(std::string& error) {
    const GLuint program = buildProgram(kVertexSource, kFragmentSource, error);
    if (!program) return false;
    program_ = program;
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    model_ = at("uModel");
    viewProjection_ = at("uViewProjection");
    normalMatrix_ = at("uNormalMatrix");
    skinned_ = at("uSkinned");
    color_ = at("uColor");
    textured_ = at("uTextured");
    lit_ = at("uLit");
    toLight_ = at("uToLight");
    lightColor_ = at("uLightColor");
    ambient_ = at("uAmbient");
    vertexCount_ = at("uVertexCount");
    morphCount_ = at("uMorphCount");
    morphTarget_ = at("uMorphTarget");
    morphWeight_ = at("uMorphWeight");
    glUseProgram(program);
    glUniform1i(at("uPicture"), kSkinPictureUnit);
    glUniform1i(at("uJoints"), kSkinJointsUnit);
    glUniform1i(at("uMorphs"), kSkinMorphsUnit);
    glUseProgram(0);
    return true;
}

void SkinnedMeshShader::beginFrame(const glm::mat4& viewProjection, const FrameLighting& lighting) const {
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Vec3 toLight = -lighting.lightDirection;
    glUniform3fv(toLight_, 1, glm::value_ptr(toLight));
    glUniform3fv(lightColor_, 1, glm::value_ptr(lighting.lightColor));
    glUniform3fv(ambient_, 1, glm::value_ptr(lighting.ambient));
}

void SkinnedMeshShader::setObject(const glm::mat4& model, bool skinned, bool lit) const {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform1i(skinned_, skinned ? 1 : 0);
    glUniform1i(lit_, lit ? 1 : 0);
}

void SkinnedMeshShader::setMaterial(Color color, bool textured) const {
    glUniform4f(color_, color.r, color.g, color.b, color.a);
    glUniform1i(textured_, textured ? 1 : 0);
}

void SkinnedMeshShader::setMorphs(int vertexCount, int count, const int* targets, const float* weights) const {
    glUniform1i(vertexCount_, vertexCount);
    glUniform1i(morphCount_, count);
    if (count > 0) {
        glUniform1iv(morphTarget_, count, targets);
        glUniform1fv(morphWeight_, count, weights);
    }
}

}  // namespace qv::render
