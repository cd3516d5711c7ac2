// CrowdShader: the sources as C++ raw strings. Both programs light the way the mesh shader does,
// so that a pilgrim of the crowd and the user's own pilgrim look alike under the same sun.
#include "engine/render/crowd_shader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_program.h"

namespace qv::render {
namespace {

// The models face -Z: their -Z goes along the agent's facing, their -X to its right (the right
// of a facing f on the ground is (f.z, -f.x)), which is a turn, never a mirror.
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
    return vec3(-v.x * aFacing.y - v.z * aFacing.x, v.y, v.x * aFacing.x - v.z * aFacing.y);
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

// A far figure: the quad stands on the agent's place and faces the eye. Looked down upon, a
// standing figure shows little more than its head and shoulders, so the quad shortens as the
// eye rises above it.
constexpr const char* kFarVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aPlace;
layout(location = 5) in vec4 aGarment;
layout(location = 6) in vec4 aSkin;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vMetres;
out float vHeight;
out vec3 vGarment;
out vec3 vSkin;
out float vWoman;
out vec3 vToEye;
void main() {
    float height = 1.72 * aPlace.w;
    float width = 0.56 * aPlace.w;
    vec3 toEye = normalize(uEye - aPlace.xyz - vec3(0.0, 0.9 * height, 0.0));
    float shown = mix(1.0, 0.55, toEye.y * toEye.y);
    vMetres = vec2(aPosition.x * width, aPosition.y * height);
    vHeight = height;
    vGarment = aGarment.rgb;
    vSkin = aSkin.rgb;
    vWoman = aSkin.a;
    vToEye = toEye;
    vec3 place = aPlace.xyz + uRight * vMetres.x + uUp * (vMetres.y * shown);
    gl_Position = uViewProjection * vec4(place, 1.0);
}
)";

constexpr const char* kFarFragment = R"(#version 330 core
in vec2 vMetres;
in float vHeight;
in vec3 vGarment;
in vec3 vSkin;
in float vWoman;
in vec3 vToEye;
uniform vec3 uRight;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float y = vMetres.y / vHeight;
    vec2 head = vMetres - vec2(0.0, 0.915 * vHeight);
    bool inHead = dot(head, head) < 0.0121;
    // Shoulders at 0.82 of the height, a neck above them; an abaya widens to the ground.
    float halfWidth = vWoman > 0.5 ? mix(0.23, 0.19, clamp(y / 0.8, 0.0, 1.0)) : mix(0.15, 0.21, clamp(y / 0.8, 0.0, 1.0));
    halfWidth *= y > 0.8 ? clamp(1.0 - (y - 0.8) * 6.0, 0.35, 1.0) : 1.0;
    bool inBody = y < 0.86 && abs(vMetres.x) < halfWidth;
    if (!inHead && !inBody) discard;
    float across = inHead ? head.x / 0.11 : vMetres.x / halfWidth;
    across = clamp(across, -1.0, 1.0);
    vec3 normal = normalize(uRight * across + vToEye * sqrt(1.0 - across * across));
    vec3 colour = inHead && vWoman < 0.5 ? vSkin : vGarment;
    float facing = max(dot(normal, uToLight), 0.0);
    fragColor = vec4(min(colour * (uAmbient + uLightColor * facing), vec3(1.0)), 1.0);
}
)";

}  // namespace

CrowdShader::~CrowdShader() {
    if (figures_.id) glDeleteProgram(figures_.id);
    if (far_.id) glDeleteProgram(far_.id);
}

bool CrowdShader::build(std::string& error) {
    const GLuint figures = buildProgram(kFigureVertex, kFigureFragment, error);
    if (!figures) return false;
    const GLuint far = buildProgram(kFarVertex, kFarFragment, error);
    if (!far) {
        glDeleteProgram(figures);
        return false;
    }
    for (auto [p, id] : {std::pair{&figures_, figures}, std::pair{&far_, far}}) {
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

}  // namespace qv::render
