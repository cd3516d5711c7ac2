// CrowdShader: the sources as C++ raw strings. Every program lights the way the mesh shader does
// and ends with the scene's finish, so that a pilgrim of the crowd, the user's own pilgrim and
// the floor under them look alike under the same sun. The far figures and the dots are lit in
// their vertex stage as before (a share of the sun for a round body); only the sun's shadow and
// the finish are read per fragment.
#include "engine/render/crowd_shader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/gl_program.h"

namespace qv::render {
namespace {

// Goes in front of every vertex body here, and crowdAgentGlsl hands it out, so its locations must
// match CrowdAttribute. With facing (1, 0), turn sends local +Z to world +X and local +X to world
// -Z. The facing has to be a unit vector, or turn would scale the figure as well. A height scale
// of 1.1 makes a figure 1.1 times as tall but mix(1.0, 1.1, 0.5) = 1.05 times as broad.
constexpr const char* kAgentGlsl = R"(
layout(location = 5) in vec4 aPlace;
layout(location = 6) in vec2 aFacing;
layout(location = 7) in vec4 aGarment;
layout(location = 8) in vec4 aSkin;
layout(location = 9) in float aPose;
// The models face +Z, as models arrive in the scene: their +Z goes along the agent's facing f,
// their +X to its right, (f.z, -f.x) on the ground; a turn, never a mirror.
vec3 turn(vec3 v) {
    return vec3(v.x * aFacing.y + v.z * aFacing.x, v.y, v.z * aFacing.y - v.x * aFacing.x);
}
// A point of the agent's figure (model space, metres) in the world: taller or shorter by the
// agent's height, half as much broader or narrower.
vec3 agentWorld(vec3 local) {
    float build = mix(1.0, aPlace.w, 0.5);
    return aPlace.xyz + turn(local * vec3(build, aPlace.w, build));
}
)";

// The colour and depth programs share this body, so a figure's shadow has the outline of the
// figure itself. The 0.5 threshold falls between the two FigurePaint numbers, Garment 0 and Skin
// 1.
constexpr const char* kFigureVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aPaint;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vColor;
void main() {
    vWorld = agentWorld(aPosition);
    vNormal = turn(aNormal);
    vColor = aPaint < 0.5 ? aGarment.rgb : aSkin.rgb;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Interpolation across a triangle shortens the normal, so it is made unit again before the dot
// product. Surfaces turned from the sun skip the shadow lookup: their sun term is zero whatever it
// would return.
constexpr const char* kFigureFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, uToLight), 0.0);
    float sun = facing > 0.0 ? sunVisibility(vWorld, n) : 0.0;
    fragColor = vec4(finishColour(vColor * (uAmbient + uLightColor * (facing * sun)), vWorld), 1.0);
}
)";

// GLSL ES links no program without a fragment stage, so an empty one fills the place; the
// rasteriser writes the depth without it.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// A far figure: its outline stands on the agent's place and faces the eye. Looked down upon, a
// standing figure shows little more than its head and shoulders, so the outline shortens as the
// eye rises above it. Lit as a standing body seen from the eye, as one colour per part.
constexpr const char* kFarVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uToLight;
out vec3 vColor;
out vec3 vWorld;
out vec3 vFront;
out float vSunShare;
// Across in metres, up as a share of the height: the feet, the shoulders, the head's sides, its top.
const vec2 kOutline[7] = vec2[7](vec2(-0.16, 0.0), vec2(0.16, 0.0), vec2(-0.22, 0.80), vec2(0.22, 0.80),
                                 vec2(-0.10, 0.86), vec2(0.10, 0.86), vec2(0.0, 1.0));
void main() {
    int corner = gl_VertexID % 7;
    bool woman = aSkin.a > 0.5;
    vec2 outline = kOutline[corner];
    // An abaya falls wide to the ground.
    if (woman && corner < 2) outline.x *= 1.4;
    float height = 1.72 * aPlace.w;
    vec3 toEye = normalize(uEye - aPlace.xyz - vec3(0.0, 0.9 * height, 0.0));
    float shown = mix(1.0, 0.55, toEye.y * toEye.y);
    vec3 place = aPlace.xyz + uRight * (outline.x * aPlace.w) + uUp * (outline.y * height * shown);
    vColor = corner >= 4 && !woman ? aSkin.rgb : aGarment.rgb;
    vec2 across = vec2(toEye.x, toEye.z);
    vFront = length(across) > 1e-4 ? vec3(normalize(across), 0.0).xzy : vec3(0.0, 1.0, 0.0);
    // A round body turned to the eye: its lit share, from the half of it the eye sees.
    vSunShare = 0.5 * (max(dot(vFront, uToLight), 0.0) + max(uToLight.y, 0.0)) + 0.15;
    vWorld = place;
    gl_Position = uViewProjection * vec4(place, 1.0);
}
)";

// vFront depends only on the agent's place, height and the eye, so all seven corners carry the
// same normal and the figure is shaded as one body. vSunShare already holds the angle to the sun,
// so only the shadow is multiplied in here: with the sun straight overhead and the eye level with
// the figure the share is 0.5 * (0 + 1) + 0.15 = 0.65.
constexpr const char* kFarFragment = R"(
in vec3 vColor;
in vec3 vWorld;
in vec3 vFront;
in float vSunShare;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float sun = sunVisibility(vWorld, vFront);
    fragColor = vec4(finishColour(vColor * (uAmbient + uLightColor * (vSunShare * sun)), vWorld), 1.0);
}
)";

// The dots: a square of the figure's breadth in its garment's colour, its head at the top when
// the dot is large enough to show one.
constexpr const char* kDotVertex = R"(
uniform mat4 uViewProjection;
uniform float uPixelsPerMetre;
uniform vec3 uToLight;
out vec3 vBody;
out vec3 vHead;
out vec3 vWorld;
out float vSize;
out float vSunShare;
void main() {
    vSunShare = 0.5 * (max(uToLight.y, 0.0) + 1.0);
    vBody = aGarment.rgb;
    vHead = aSkin.a > 0.5 ? aGarment.rgb : aSkin.rgb;
    vWorld = aPlace.xyz + vec3(0.0, 1.2 * aPlace.w, 0.0);
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
    vSize = clamp(0.5 * aPlace.w * uPixelsPerMetre / max(gl_Position.w, 0.01), 1.0, 16.0);
    gl_PointSize = vSize;
}
)";

// A point has one vertex, so vWorld is the same over the whole dot, which is therefore lit or
// shadowed as one. gl_PointCoord.y runs from 0 at the top, which puts the head in the upper 30
// percent.
constexpr const char* kDotFragment = R"(
in vec3 vBody;
in vec3 vHead;
in vec3 vWorld;
in float vSize;
in float vSunShare;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    // A head of a pixel or two would read as noise over the crowd: only a larger dot has one.
    vec3 colour = vSize >= 6.0 && gl_PointCoord.y < 0.3 ? vHead : vBody;
    float sun = sunVisibility(vWorld, vec3(0.0, 1.0, 0.0));
    fragColor = vec4(finishColour(colour * (uAmbient + uLightColor * (vSunShare * sun)), vWorld), 1.0);
}
)";

// The version line has to come first in a GLSL source, and the agents' part before the body, which
// uses its attributes and functions.
std::string vertexSource(const char* body) {
    return std::string(glslVersionLine()) + kAgentGlsl + body;
}

// sceneLookGlsl comes before the body because the bodies call sunVisibility and finishColour,
// which are not defined in them.
std::string fragmentSource(const char* body) {
    return std::string(glslVersionLine()) + sceneLookGlsl() + body;
}

}  // namespace

// The text has no version line, so a source built from it elsewhere must supply its own in front.
const char* crowdAgentGlsl() {
    return kAgentGlsl;
}

// The enabled flags and divisors are kept in the bound vertex array, so this is needed once per
// array; later draws only move the pointers with setCrowdAgentAttributes.
void enableCrowdAgentAttributes() {
    for (unsigned a : {kAgentPlace, kAgentFacing, kAgentGarment, kAgentSkin, kAgentPose}) {
        glEnableVertexAttribArray(a);
        // A divisor of 1 steps once per instance; the default of 0 would step to another agent at
        // each vertex of the figure.
        glVertexAttribDivisor(a, 1);
    }
    setCrowdAgentAttributes(0);
}

// GL 3.3 and ES 3.0 have no base instance for instanced draws, so a draw that starts at a later
// agent shifts every pointer instead. For firstAgent 10 the offset is 10 * 36 = 360 bytes, and the
// garment, 24 bytes into the struct, is read from 384.
void setCrowdAgentAttributes(std::size_t firstAgent) {
    using Agent = CrowdAgent;
    const auto at = [&](std::size_t member) {
        // With a buffer bound, GL takes this pointer argument as a byte offset into it, hence the
        // cast from a number.
        return reinterpret_cast<const void*>(firstAgent * sizeof(Agent) + member);
    };
    glVertexAttribPointer(kAgentPlace, 4, GL_FLOAT, GL_FALSE, sizeof(Agent), at(offsetof(Agent, x)));
    glVertexAttribPointer(kAgentFacing, 2, GL_FLOAT, GL_FALSE, sizeof(Agent), at(offsetof(Agent, facingX)));
    // GL_TRUE maps bytes 0..255 to 0..1, so a skin alpha of 255 arrives as 1.0 and passes the
    // shaders' test for a woman. The bytes are read in memory order, red first.
    glVertexAttribPointer(kAgentGarment, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Agent), at(offsetof(Agent, garment)));
    glVertexAttribPointer(kAgentSkin, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Agent), at(offsetof(Agent, skin)));
    glVertexAttribPointer(kAgentPose, 1, GL_FLOAT, GL_FALSE, sizeof(Agent), at(offsetof(Agent, poseRow)));
}

// Ids stay 0 until build succeeds, so an object that was never built deletes nothing.
CrowdShader::~CrowdShader() {
    for (unsigned int id : {figures_.id, far_.id, dots_.id, figureDepth_})
        if (id) glDeleteProgram(id);
}

// All or nothing: the members are set only once all four programs exist, so a failure leaves them
// as they were.
bool CrowdShader::build(std::string& error) {
    const std::string figureVertex = vertexSource(kFigureVertex);
    const std::string depthFragment = std::string(glslVersionLine()) + kDepthFragment;
    // The order matters: the code below picks the programs out by index, 0 figures, 1 far, 2 dots
    // and 3 depth.
    const GLuint built[] = {
        buildProgram(figureVertex.c_str(), fragmentSource(kFigureFragment).c_str(), error),
        buildProgram(vertexSource(kFarVertex).c_str(), fragmentSource(kFarFragment).c_str(), error),
        buildProgram(vertexSource(kDotVertex).c_str(), fragmentSource(kDotFragment).c_str(), error),
        buildProgram(figureVertex.c_str(), depthFragment.c_str(), error),
    };
    // One failure deletes the programs that did build, since no member holds their ids yet.
    for (GLuint id : built) {
        if (id) continue;
        for (GLuint other : built)
            if (other) glDeleteProgram(other);
        return false;
    }
    // The depth program is left out because it has no light or look uniforms, only the matrix
    // located below.
    for (auto [p, id] : {std::pair{&figures_, built[0]}, std::pair{&far_, built[1]}, std::pair{&dots_, built[2]}}) {
        p->id = id;
        p->viewProjection = glGetUniformLocation(id, "uViewProjection");
        p->toLight = glGetUniformLocation(id, "uToLight");
        p->lightColor = glGetUniformLocation(id, "uLightColor");
        p->ambient = glGetUniformLocation(id, "uAmbient");
        p->look.locate(id);
    }
    figureDepth_ = built[3];
    // The shared vertex body calls its matrix uViewProjection; in the depth program it receives
    // the light's matrix instead of the camera's.
    depthLight_ = glGetUniformLocation(figureDepth_, "uViewProjection");
    eye_ = glGetUniformLocation(far_.id, "uEye");
    right_ = glGetUniformLocation(far_.id, "uRight");
    up_ = glGetUniformLocation(far_.id, "uUp");
    pixelsPerMetre_ = glGetUniformLocation(dots_.id, "uPixelsPerMetre");
    return true;
}

// glUseProgram has to come first, as the glUniform calls write to whichever program is current.
void CrowdShader::setFrame(const Program& p, const SceneFrame& frame) const {
    glUseProgram(p.id);
    const glm::mat4 viewProjection = frame.projection * frame.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The shaders want the way towards the light, the opposite of the way it travels.
    const Vec3 toLight = -frame.lighting.lightDirection;
    glUniform3fv(p.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(frame.lighting.lightColor));
    glUniform3fv(p.ambient, 1, glm::value_ptr(frame.lighting.ambient));
    p.look.apply(frame.look);
}

void CrowdShader::beginFigures(const SceneFrame& frame) const {
    setFrame(figures_, frame);
}

void CrowdShader::beginFigureShadows(const glm::mat4& lightMatrix) const {
    glUseProgram(figureDepth_);
    glUniformMatrix4fv(depthLight_, 1, GL_FALSE, glm::value_ptr(lightMatrix));
}

// setFrame leaves far_ current, which the three uniforms below rely on.
void CrowdShader::beginFar(const SceneFrame& frame, Vec3 eye, Vec3 right, Vec3 up) const {
    setFrame(far_, frame);
    glUniform3fv(eye_, 1, glm::value_ptr(eye));
    glUniform3fv(right_, 1, glm::value_ptr(right));
    glUniform3fv(up_, 1, glm::value_ptr(up));
}

// The vertex stage divides this scale by the clip w, so dots shrink with distance. At 1000 pixels
// per metre and height scale 1, a dot at w = 50 is 0.5 * 1000 / 50 = 10 pixels wide and shows a
// head; at w = 100 it is 5, below the 6 a head needs.
void CrowdShader::beginDots(const SceneFrame& frame, float pixelsPerMetre) const {
    setFrame(dots_, frame);
    glUniform1f(pixelsPerMetre_, pixelsPerMetre);
}

}  // namespace qv::render
