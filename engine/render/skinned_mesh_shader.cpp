// SkinnedMeshShader: blend shapes first (they are authored on the rest shape), then the skin.
// Joints are uniforms rather than a texture: a texture changed between the draws of one frame
// makes a tiling rasteriser (llvmpipe, and phones' GPUs) finish the draws queued before it.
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
// Each joint's matrix as the three rows of an affine transform.
uniform vec4 uJoints[192];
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

// Row `r` of the skin's blend of up to four joints' matrices.
vec4 skinRow(int r) {
    ivec4 j = ivec4(aJoints) * 3 + r;
    return aWeights.x * uJoints[j.x] + aWeights.y * uJoints[j.y] + aWeights.z * uJoints[j.z] +
           aWeights.w * uJoints[j.w];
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
    if (uSkinned) {
        vec4 r0 = skinRow(0), r1 = skinRow(1), r2 = skinRow(2);
        vec4 p = vec4(position, 1.0);
        position = vec3(dot(r0, p), dot(r1, p), dot(r2, p));
        normal = vec3(dot(r0.xyz, normal), dot(r1.xyz, normal), dot(r2.xyz, normal));
    }
    vNormal = uNormalMatrix * normal;
    vUv = aUv;
    gl_Position = uViewProjection * (uModel * vec4(position, 1.0));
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
    joints_ = at("uJoints");
    glUseProgram(program);
    glUniform1i(at("uPicture"), kSkinPictureUnit);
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

void SkinnedMeshShader::setJoints(const float* rows, int joints) const {
    glUniform4fv(joints_, 3 * joints, rows);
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
