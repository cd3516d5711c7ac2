// CrowdShader: the sources as C++ raw strings. Both programs light the way the mesh shader does,
// so that a pilgrim of the crowd and the user's own pilgrim look alike under the same sun.
#include "engine/render/crowd_shader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_program.h"

namespace qv::render {
namespace {

// The models face +Z, as models arrive in the scene: their +Z goes along the agent's facing f,
// their +X to its right, (f.z, -f.x) on the ground; a turn, never a mirror.
constexpr const char* kFigureVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aPaint;
layout(location = 3) in vec4 aPlace;
layout(location = 4) in vec2 aFacing;
layout(location = 5) in vec4 aGarment;
layout(location = 6) in vec4 aSkin;
uniform mat4 uViewProjection;
uniform vec4 uOwnColor;
out vec3 vNormal;
out vec3 vColor;
vec3 turn(vec3 v) {
    return vec3(v.x * aFacing.y + v.z * aFacing.x, v.y, v.z * aFacing.y - v.x * aFacing.x);
}
void main() {
    float build = mix(1.0, aPlace.w, 0.5);
    vec3 local = aPosition * vec3(build, aPlace.w, build);
    vNormal = turn(aNormal);
    vColor = aPaint < 0.5 ? aGarment.rgb : (aPaint < 1.5 ? aSkin.rgb : uOwnColor.rgb);
    gl_Position = uViewProjection * vec4(aPlace.xyz + turn(local), 1.0);
}
)";

constexpr const char* kFigureFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float facing = max(dot(normalize(vNormal), uToLight), 0.0);
    fragColor = vec4(min(vColor * (uAmbient + uLightColor * facing), vec3(1.0)), 1.0);
}
)";

// A far figure: its outline stands on the agent's place and faces the eye. Looked down upon, a
// standing figure shows little more than its head and shoulders, so the outline shortens as the
// eye rises above it. Lit as a standing body seen from the eye, as one colour per part.
constexpr const char* kFarVertex = R"(#version 330 core
layout(location = 3) in vec4 aPlace;
layout(location = 5) in vec4 aGarment;
layout(location = 6) in vec4 aSkin;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vColor;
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
    vec3 colour = corner >= 4 && !woman ? aSkin.rgb : aGarment.rgb;
    vec2 across = vec2(toEye.x, toEye.z);
    vec3 front = length(across) > 1e-4 ? vec3(normalize(across), 0.0).xzy : vec3(0.0, 1.0, 0.0);
    // A round body turned to the eye: its lit share, from the half of it the eye sees.
    float facing = 0.5 * (max(dot(front, uToLight), 0.0) + max(uToLight.y, 0.0)) + 0.15;
    vColor = min(colour * (uAmbient + uLightColor * facing), vec3(1.0));
    gl_Position = uViewProjection * vec4(place, 1.0);
}
)";

constexpr const char* kFarFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// The dots: a square of the figure's breadth in its garment's colour, its head at the top when
// the dot is large enough to show one.
constexpr const char* kDotVertex = R"(#version 330 core
layout(location = 3) in vec4 aPlace;
layout(location = 5) in vec4 aGarment;
layout(location = 6) in vec4 aSkin;
uniform mat4 uViewProjection;
uniform float uPixelsPerMetre;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vBody;
out vec3 vHead;
out float vSize;
void main() {
    float light = 0.5 * (max(uToLight.y, 0.0) + 1.0);
    vec3 lit = uAmbient + uLightColor * light;
    vBody = min(aGarment.rgb * lit, vec3(1.0));
    vHead = min((aSkin.a > 0.5 ? aGarment.rgb : aSkin.rgb) * lit, vec3(1.0));
    gl_Position = uViewProjection * vec4(aPlace.xyz + vec3(0.0, 1.2 * aPlace.w, 0.0), 1.0);
    vSize = clamp(0.5 * aPlace.w * uPixelsPerMetre / max(gl_Position.w, 0.01), 1.0, 16.0);
    gl_PointSize = vSize;
}
)";

constexpr const char* kDotFragment = R"(#version 330 core
in vec3 vBody;
in vec3 vHead;
in float vSize;
out vec4 fragColor;
void main() {
    // A head of a pixel or two would read as noise over the crowd: only a larger dot has one.
    fragColor = vec4(vSize >= 6.0 && gl_PointCoord.y < 0.3 ? vHead : vBody, 1.0);
}
)";

}  // namespace

CrowdShader::~CrowdShader() {
    if (figures_.id) glDeleteProgram(figures_.id);
    if (far_.id) glDeleteProgram(far_.id);
    if (dots_.id) glDeleteProgram(dots_.id);
}

bool CrowdShader::build(std::string& error) {
    const GLuint figures = buildProgram(kFigureVertex, kFigureFragment, error);
    if (!figures) return false;
    const GLuint far = buildProgram(kFarVertex, kFarFragment, error);
    const GLuint dots = far ? buildProgram(kDotVertex, kDotFragment, error) : 0;
    if (!far || !dots) {
        glDeleteProgram(figures);
        if (far) glDeleteProgram(far);
        return false;
    }
    for (auto [p, id] : {std::pair{&figures_, figures}, std::pair{&far_, far}, std::pair{&dots_, dots}}) {
        p->id = id;
        p->viewProjection = glGetUniformLocation(id, "uViewProjection");
        p->toLight = glGetUniformLocation(id, "uToLight");
        p->lightColor = glGetUniformLocation(id, "uLightColor");
        p->ambient = glGetUniformLocation(id, "uAmbient");
    }
    ownColor_ = glGetUniformLocation(figures, "uOwnColor");
    eye_ = glGetUniformLocation(far, "uEye");
    right_ = glGetUniformLocation(far, "uRight");
    up_ = glGetUniformLocation(far, "uUp");
    pixelsPerMetre_ = glGetUniformLocation(dots, "uPixelsPerMetre");
    return true;
}

void CrowdShader::setFrame(const Program& p, const glm::mat4& viewProjection, const FrameLighting& lighting) const {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The shaders want the way towards the light, the opposite of the way it travels.
    const Vec3 toLight = -lighting.lightDirection;
    glUniform3fv(p.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(lighting.lightColor));
    glUniform3fv(p.ambient, 1, glm::value_ptr(lighting.ambient));
}

void CrowdShader::beginFigures(const glm::mat4& viewProjection, const FrameLighting& lighting) const {
    setFrame(figures_, viewProjection, lighting);
}

void CrowdShader::setOwnColor(Color color) const {
    glUniform4f(ownColor_, color.r, color.g, color.b, color.a);
}

void CrowdShader::beginFar(const glm::mat4& viewProjection, const FrameLighting& lighting, Vec3 eye, Vec3 right,
                           Vec3 up) const {
    setFrame(far_, viewProjection, lighting);
    glUniform3fv(eye_, 1, glm::value_ptr(eye));
    glUniform3fv(right_, 1, glm::value_ptr(right));
    glUniform3fv(up_, 1, glm::value_ptr(up));
}

void CrowdShader::beginDots(const glm::mat4& viewProjection, const FrameLighting& lighting,
                            float pixelsPerMetre) const {
    setFrame(dots_, viewProjection, lighting);
    glUniform1f(pixelsPerMetre_, pixelsPerMetre);
}

}  // namespace qv::render
