// SkinnedMeshShader: blend shapes first (they are authored on the rest shape), then the skin.
// A lone figure's joints are uniforms rather than a texture: a texture changed between the draws
// of one frame makes a tiling rasteriser (llvmpipe, and phones' GPUs) finish the draws queued
// before it. The crowd's poses are written once a frame, before any draw reads them, so they can
// be a texture, which holds far more joints than the uniforms could.
// Normals go through the inverse-transpose of the object's matrix, as the mesh shader's do;
// the joints' own matrices are rotations with at most an even scale, so theirs need none.
#include "engine/render/skinned_mesh_shader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/crowd_shader.h"
#include "engine/render/gl_program.h"

namespace qv::render {
namespace {

// Each instance reads its own texture row, picked by aPose, where joint j fills texels 3j to 3j +
// 2: row 1 of joint 5 is texel 16. aPose is not declared here, so the text put in front of this
// piece has to supply it.
constexpr const char* kPoseTableJoints = R"(
uniform sampler2D uPoses;
uniform int uPaint;
// Row `r` of joint `j`'s matrix in the instance's pose.
vec4 jointRow(int j, int r) {
    return texelFetch(uPoses, ivec2(j * 3 + r, int(aPose)), 0);
}
)";

// 192 is kShaderJoints times three rows, so the two must change together; the last joint, 63, ends
// at uJoints[191].
constexpr const char* kUniformJoints = R"(
// Each joint's matrix as the three rows of an affine transform.
uniform vec4 uJoints[192];
vec4 jointRow(int j, int r) {
    return uJoints[j * 3 + r];
}
)";

// Shared by both kinds, so the vertex arrays must feed these fixed locations, with aJoints as true
// integers. The arrays of 8 match kActiveMorphs, and a larger count would index past them.
constexpr const char* kVertexHead = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform bool uSkinned;
uniform sampler2D uMorphs;
uniform int uVertexCount;
uniform int uMorphCount;
uniform int uMorphTarget[8];
uniform float uMorphWeight[8];
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
)";

// kRow must equal kMorphTextureRow, or offsets are read from the wrong texels. With 1000 vertices,
// vertex 5 of blend shape 2 has its position offset at texel 4005 (column 933, row 3) and its
// normal's at 5005 (column 909, row 4). skinRow does not normalise, so the four weights must sum
// to one or the vertex is scaled towards the origin.
constexpr const char* kVertexBody = R"(
const int kRow = 1024;

vec3 morphOffset(int texel) {
    return texelFetch(uMorphs, ivec2(texel % kRow, texel / kRow), 0).xyz;
}

// Row `r` of the skin's blend of up to four joints' matrices.
vec4 skinRow(int r) {
    ivec4 j = ivec4(aJoints);
    return aWeights.x * jointRow(j.x, r) + aWeights.y * jointRow(j.y, r) + aWeights.z * jointRow(j.z, r) +
           aWeights.w * jointRow(j.w, r);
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
#ifdef POSE_TABLE
    vWorld = agentWorld(position);
    vNormal = turn(normal);
    vColor = uPaint == 0 ? vec4(aGarment.rgb, 1.0) : (uPaint == 1 ? vec4(aSkin.rgb, 1.0) : vec4(1.0));
#else
    vWorld = (uModel * vec4(position, 1.0)).xyz;
    vNormal = uNormalMatrix * normal;
    vColor = vec4(1.0);
#endif
    vUv = aUv;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// The normal is flipped by gl_FrontFacing, so the winding set with glFrontFace matters even while
// culling is off. Faces turned from the sun skip the shadow lookup, as their sun term is zero
// anyway. uToLight is used as it comes and must have unit length for `facing` to be a cosine.
constexpr const char* kFragmentBody = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform bool uTextured;
uniform sampler2D uPicture;
uniform bool uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
    if (uTextured) base *= texture(uPicture, vUv);
    vec3 colour = base.rgb;
    if (uLit) {
        // A cloth seen from behind is lit on the side that is seen.
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float facing = max(dot(n, uToLight), 0.0);
        float sun = facing > 0.0 ? sunVisibility(vWorld, n) : 0.0;
        colour *= uAmbient + uLightColor * (facing * sun);
    }
    fragColor = vec4(finishColour(colour, vWorld), base.a);
}
)";

constexpr const char* kDepthFragment = R"(
void main() {}
)";

}  // namespace

// The ids stay zero until build() succeeds, so an object that was never built makes no GL call
// here.
SkinnedMeshShader::~SkinnedMeshShader() {
    if (colour_.id) glDeleteProgram(colour_.id);
    if (depth_.id) glDeleteProgram(depth_.id);
}

// One list of names serves both programs of both kinds: a uniform that a program lacks gets
// location -1, and GL silently ignores writes to -1. That is why the setters need no check for
// most of them.
void SkinnedMeshShader::locate(Program& p) const {
    auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = at("uModel");
    p.viewProjection = at("uViewProjection");
    p.normalMatrix = at("uNormalMatrix");
    p.skinned = at("uSkinned");
    p.vertexCount = at("uVertexCount");
    p.morphCount = at("uMorphCount");
    p.morphTarget = at("uMorphTarget");
    p.morphWeight = at("uMorphWeight");
    p.joints = at("uJoints");
    p.paint = at("uPaint");
    // glUniform1i writes to the program in use, hence the bind. Sampler units are kept in the
    // program, so setting them once here is enough.
    glUseProgram(p.id);
    glUniform1i(at("uMorphs"), kSkinMorphsUnit);
    glUniform1i(at("uPoses"), kSkinPosesUnit);
    glUniform1i(at("uPicture"), kSkinPictureUnit);
    glUseProgram(0);
}

// Members are filled only after both programs link, so a failed build leaves the object as it was.
bool SkinnedMeshShader::build(std::string& error) {
    const bool table = source_ == SkinSource::PoseTable;
    // The order counts: GLSL accepts #version only at the top, POSE_TABLE must be defined before
    // the body tests it, and jointRow must exist before skinRow calls it.
    const std::string vertex = std::string(glslVersionLine()) + (table ? "#define POSE_TABLE\n" : "") + kVertexHead +
                               (table ? crowdAgentGlsl() : "") + (table ? kPoseTableJoints : kUniformJoints) +
                               kVertexBody;
    const std::string fragment = std::string(glslVersionLine()) + sceneLookGlsl() + kFragmentBody;
    const std::string depthFragment = std::string(glslVersionLine()) + kDepthFragment;
    const GLuint colour = buildProgram(vertex.c_str(), fragment.c_str(), error);
    // The same vertex source as the colour program's, so shadows follow the blend shapes and
    // joints of the drawn figure. It is not tried after a colour failure, which leaves that
    // message in `error`.
    const GLuint depth = colour ? buildProgram(vertex.c_str(), depthFragment.c_str(), error) : 0;
    // Zero here covers both failures; a colour program that did link is deleted, since nothing
    // owns it yet.
    if (!depth) {
        if (colour) glDeleteProgram(colour);
        return false;
    }
    colour_.id = colour;
    depth_.id = depth;
    locate(colour_);
    locate(depth_);
    // These belong to the fragment stage of the colour program alone, so they are kept outside
    // Program.
    auto at = [colour](const char* name) { return glGetUniformLocation(colour, name); };
    color_ = at("uColor");
    textured_ = at("uTextured");
    lit_ = at("uLit");
    toLight_ = at("uToLight");
    lightColor_ = at("uLightColor");
    ambient_ = at("uAmbient");
    lookUniforms_.locate(colour);
    return true;
}

void SkinnedMeshShader::beginFrame(const glm::mat4& viewProjection, const FrameLighting& lighting,
                                   const FrameLook& look) const {
    // Locations differ between programs, so bound_ has to change together with glUseProgram; the
    // setters write through it.
    bound_ = &colour_;
    glUseProgram(colour_.id);
    glUniformMatrix4fv(colour_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The shader wants the way back to the light: a light shining along (0, -1, 0) gives (0, 1,
    // 0), and a floor facing up gets the full dot product of 1.
    const Vec3 toLight = -lighting.lightDirection;
    glUniform3fv(toLight_, 1, glm::value_ptr(toLight));
    glUniform3fv(lightColor_, 1, glm::value_ptr(lighting.lightColor));
    glUniform3fv(ambient_, 1, glm::value_ptr(lighting.ambient));
    lookUniforms_.apply(look);
}

// Only the matrix is set, as the depth fragment stage reads no light, colour or look.
void SkinnedMeshShader::beginShadows(const glm::mat4& lightMatrix) const {
    bound_ = &depth_;
    glUseProgram(depth_.id);
    glUniformMatrix4fv(depth_.viewProjection, 1, GL_FALSE, glm::value_ptr(lightMatrix));
}

// `model` must be invertible, so callers have to leave out objects scaled to nothing. The
// inverse-transpose keeps normals upright under uneven scale: stretched by 2 along x, normal (1,
// 1, 0) becomes (0.5, 1, 0), still at right angles to the surface direction (1, -1, 0), now (2,
// -1, 0).
void SkinnedMeshShader::setObject(const glm::mat4& model, bool skinned, bool lit) const {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(bound_->model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(bound_->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform1i(bound_->skinned, skinned ? 1 : 0);
    // lit_ was looked up in the colour program; in the depth program the same number could name
    // another uniform.
    if (bound_ == &colour_) glUniform1i(lit_, lit ? 1 : 0);
}

void SkinnedMeshShader::setJoints(const float* rows, int joints) const {
    // The count is in vec4s, not floats: 20 joints send 60 vectors, read from 240 floats. Joints
    // beyond the count keep the values of an earlier call.
    glUniform4fv(bound_->joints, 3 * joints, rows);
}

void SkinnedMeshShader::setMaterial(Color color, bool textured) const {
    // Lets callers set materials during the shadow round without writing colour locations into the
    // depth program.
    if (bound_ != &colour_) return;
    glUniform4f(color_, color.r, color.g, color.b, color.a);
    glUniform1i(textured_, textured ? 1 : 0);
}

// vertexCount is the stride between the blocks of offsets in the texture, so it must be that of
// the mesh whose texture is bound.
void SkinnedMeshShader::setMorphs(int vertexCount, int count, const int* targets, const float* weights) const {
    glUniform1i(bound_->vertexCount, vertexCount);
    glUniform1i(bound_->morphCount, count);
    // With a count of zero the shader's loop does not run, so stale targets and weights do no
    // harm.
    if (count > 0) {
        glUniform1iv(bound_->morphTarget, count, targets);
        glUniform1fv(bound_->morphWeight, count, weights);
    }
}

// The enum's number goes straight into the comparisons of kVertexBody. In the Uniforms kind the
// location is -1 and the call has no effect.
void SkinnedMeshShader::setPaint(SkinPaint paint) const {
    glUniform1i(bound_->paint, int(paint));
}

}  // namespace qv::render
