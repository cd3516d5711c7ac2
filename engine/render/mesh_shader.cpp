// MeshShader: GLSL 3.30 core (what the window's context guarantees), within GLSL ES 3.00; every
// source gets its version line from glslVersionLine().
// Normals go through the inverse-transpose of the model matrix so that stretched shapes (a
// capsule pilgrim) still light correctly. The meshes have no texture coordinates: a picture is
// laid on each fragment from the side its face looks to in the object's own axes, measured in
// metres along the object's scaled axes (so a cloth keeps its weave on a wide box), or over the
// mesh's box once; either way it reads from outside the way it was drawn, upright.
#include "engine/render/mesh_shader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_program.h"

namespace qv::render {
namespace {

// Both the full and the plain colour program use this vertex shader. vObject and vObjectNormal
// pass on untransformed, so that faceCoordinates() works in the object's own axes and a picture
// stays fixed to an object that turns; the plain fragment shader does not read them.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vObject;
out vec3 vObjectNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vWorld = world.xyz;
    vObject = aPosition;
    vObjectNormal = aNormal;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentBody = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vObject;
in vec3 vObjectNormal;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform float uTextureScale;
uniform vec3 uObjectScale;
uniform vec3 uBoundsMin;
uniform vec3 uBoundsSize;
uniform vec4 uTint;
uniform float uSpecular;
out vec4 fragColor;

// Where on its picture this fragment lies: u runs to the right and v downwards as the face is
// seen from outside.
vec2 faceCoordinates() {
    vec3 p = uTextureScale > 0.0 ? vObject * uObjectScale / uTextureScale : (vObject - uBoundsMin) / uBoundsSize;
    vec3 n = vObjectNormal;
    vec3 a = abs(n);
    if (a.y > a.x && a.y > a.z) return vec2(p.x, n.y > 0.0 ? 1.0 - p.z : p.z);
    if (a.x > a.z) return vec2(n.x > 0.0 ? p.z : 1.0 - p.z, 1.0 - p.y);
    return vec2(n.z > 0.0 ? 1.0 - p.x : p.x, 1.0 - p.y);
}

void main() {
    vec3 base = uColor.rgb;
    float alpha = uColor.a;
    if (uTextured) {
        vec4 picture = texture(uTexture, faceCoordinates());
        base = picture.rgb * uTint.rgb;
    }
    vec3 colour = base;
    if (uLit) {
        vec3 n = normalize(vNormal);
        float facing = max(dot(n, uToLight), 0.0);
        float sun = facing > 0.0 ? sunVisibility(vWorld, n) : 0.0;
        colour = base * (uAmbient + uLightColor * (facing * sun));
        if (uSpecular > 0.0 && sun > 0.0) {
            vec3 halfway = normalize(normalize(uCameraPosition - vWorld) + uToLight);
            float highlight = uSpecular * pow(max(dot(n, halfway), 0.0), 40.0) * sun;
            colour += uLightColor * highlight;
            alpha = max(alpha, min(highlight, 1.0));
        }
    }
    fragColor = vec4(finishColour(colour, vWorld), alpha);
}
)";

// What is left when the driver refuses the full program: the colour with the sun and the
// ambient light, nothing shared.
constexpr const char* kPlainFragmentSource = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 colour = uColor.rgb;
    if (uLit) colour *= uAmbient + uLightColor * max(dot(normalize(vNormal), uToLight), 0.0);
    fragColor = vec4(min(colour, vec3(1.0)), uColor.a);
}
)";

// Takes the position from location 0 as the colour pass does, so one GpuMesh can be drawn by
// either program.
constexpr const char* kDepthVertexSource = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightMatrix;
void main() {
    gl_Position = uLightMatrix * (uModel * vec4(aPosition, 1.0));
}
)";

// Empty because the depth test stores each fragment's depth without any shader output.
constexpr const char* kDepthFragmentSource = R"(
void main() {}
)";

}  // namespace

// An object whose build did not succeed still holds zeros here and makes no GL call.
MeshShader::~MeshShader() {
    if (program_) glDeleteProgram(program_);
    if (depthProgram_) glDeleteProgram(depthProgram_);
}

// The depth program is tried only after the full colour program links. The members program_ and
// depthProgram_ are set only on success, so built() stays false after a failure.
bool MeshShader::build(std::string& error) {
    const std::string version = glslVersionLine();
    const std::string vertex = version + kVertexSource, fragment = version + sceneLookGlsl() + kFragmentBody;
    const std::string depthVertex = version + kDepthVertexSource, depthFragment = version + kDepthFragmentSource;
    GLuint program = buildProgram(vertex.c_str(), fragment.c_str(), error);
    GLuint depth = program ? buildProgram(depthVertex.c_str(), depthFragment.c_str(), error) : 0;
    // Also reached when the colour program linked but the depth program did not: the colour
    // program is given up too, so that plain() alone tells a caller whether shadows can be drawn.
    if (!depth) {
        if (program) glDeleteProgram(program);
        plain_ = true;
        // A separate string, so that the reason the full program was refused stays in `error` when
        // the plain one builds.
        std::string plainError;
        const std::string plainFragment = version + kPlainFragmentSource;
        program = buildProgram(vertex.c_str(), plainFragment.c_str(), plainError);
        if (!program) {
            error += "; plain colours: " + plainError;
            return false;
        }
    }
    program_ = program;
    depthProgram_ = depth;
    // Uniforms the plain program lacks, such as uTextured and uSpecular, get location -1, which
    // glUniform calls ignore; beginFrame and setObject therefore need no branch for plain().
    model_ = glGetUniformLocation(program, "uModel");
    viewProjection_ = glGetUniformLocation(program, "uViewProjection");
    normalMatrix_ = glGetUniformLocation(program, "uNormalMatrix");
    color_ = glGetUniformLocation(program, "uColor");
    lit_ = glGetUniformLocation(program, "uLit");
    toLight_ = glGetUniformLocation(program, "uToLight");
    lightColor_ = glGetUniformLocation(program, "uLightColor");
    ambient_ = glGetUniformLocation(program, "uAmbient");
    textured_ = glGetUniformLocation(program, "uTextured");
    texture_ = glGetUniformLocation(program, "uTexture");
    textureScale_ = glGetUniformLocation(program, "uTextureScale");
    objectScale_ = glGetUniformLocation(program, "uObjectScale");
    boundsMin_ = glGetUniformLocation(program, "uBoundsMin");
    boundsSize_ = glGetUniformLocation(program, "uBoundsSize");
    tint_ = glGetUniformLocation(program, "uTint");
    specular_ = glGetUniformLocation(program, "uSpecular");
    lookUniforms_.locate(program);
    if (depth) {
        depthModel_ = glGetUniformLocation(depth, "uModel");
        depthLight_ = glGetUniformLocation(depth, "uLightMatrix");
    }
    return true;
}

// Has to run before setObject, because glUniform calls write to the program in use.
void MeshShader::beginFrame(const glm::mat4& viewProjection, const FrameLighting& lighting,
                            const FrameLook& look) const {
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The shader wants the way towards the light, the opposite of the way it travels.
    const Vec3 toLight = -lighting.lightDirection;
    glUniform3fv(toLight_, 1, glm::value_ptr(toLight));
    glUniform3fv(lightColor_, 1, glm::value_ptr(lighting.lightColor));
    glUniform3fv(ambient_, 1, glm::value_ptr(lighting.ambient));
    // The sampler reads texture unit 0, so that unit must be the active one when setObject binds a
    // picture.
    glUniform1i(texture_, 0);
    lookUniforms_.apply(look);
}

void MeshShader::setObject(const glm::mat4& model, const MeshLook& look) const {
    const glm::mat3 linear(model);
    // The inverse needs a nonzero determinant; MeshDrawer::drawItem returns early for flattened
    // objects. A scale of (1, 4, 1) turns the normal (1, 1, 0) into (1, 0.25, 0), and the fragment
    // shader restores its length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(color_, look.color.r, look.color.g, look.color.b, look.color.a);
    glUniform1i(lit_, look.lit ? 1 : 0);
    glUniform1i(textured_, look.texture ? 1 : 0);
    // Without a picture these uniforms keep the previous object's values, which do no harm because
    // uTextured is false and the shader does not use them.
    if (look.texture) {
        glBindTexture(GL_TEXTURE_2D, look.texture);
        glUniform1f(textureScale_, look.textureScale);
        // The length of each column is the scale along that axis, free of rotation and sign: a
        // mirroring scale of -2 gives 2.
        glUniform3f(objectScale_, glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2]));
        // A flat mesh has a zero side, and the shader divides by this size; the floor of 1e-6
        // keeps 0/0 out of the coordinates.
        const Vec3 size = glm::max(look.bounds.size(), Vec3(1e-6f));
        glUniform3fv(boundsMin_, 1, glm::value_ptr(look.bounds.min));
        glUniform3fv(boundsSize_, 1, glm::value_ptr(size));
        glUniform4f(tint_, look.tint.r, look.tint.g, look.tint.b, look.tint.a);
    }
    // Set for every object, textured or not, since a uniform would otherwise carry over from the
    // object before.
    glUniform1f(specular_, look.specular);
}

// Needs a full build: when plain() is true there is no depth program, and MeshDrawer::drawShadows
// returns before calling this.
void MeshShader::beginShadows(const glm::mat4& lightMatrix) const {
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(depthLight_, 1, GL_FALSE, glm::value_ptr(lightMatrix));
}

// Call after beginShadows, whose program and light matrix stay in force for all the casters that
// follow.
void MeshShader::setShadowObject(const glm::mat4& model) const {
    glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(model));
}

}  // namespace qv::render
