// ShadowMap: 24-bit depth textures with comparison on and linear filtering, so each read in the
// shader is already a 2x2 percentage-closer filter; outside the map reads as lit. The still layer
// reaches the live one by a depth blit, which costs a copy, not a drawing.
#include "engine/render/shadow_map.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/core/log.h"

namespace qv::render {

glm::mat4 shadowLightMatrix(Vec3 direction, Vec3 centre, float radius) {
    const float r = std::max(radius, 0.01f);
    // Any up that is not along the light will do; the sun is seldom straight overhead.
    const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 eye = centre - direction * (3.0f * r);
    const glm::mat4 view = glm::lookAtRH(eye, centre, up);
    const glm::mat4 projection = glm::orthoRH_NO(-r, r, -r, r, 0.0f, 4.0f * r);
    return projection * view;
}

ShadowMap::~ShadowMap() {
    for (Layer& layer : layers_) {
        if (layer.framebuffer) glDeleteFramebuffers(1, &layer.framebuffer);
        if (layer.texture) glDeleteTextures(1, &layer.texture);
    }
}

bool ShadowMap::make(Layer& layer) {
    glGenTextures(1, &layer.texture);
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &layer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool ShadowMap::ready() {
    if (failed_) return false;
    if (layers_[1].framebuffer) return true;
    if (!make(layers_[0]) || !make(layers_[1])) {
        log::error("3D drawing: no shadow map can be made; the scene is drawn without shadows");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        for (Layer& layer : layers_) {
            glDeleteFramebuffers(1, &layer.framebuffer);
            glDeleteTextures(1, &layer.texture);
            layer = Layer{};
        }
        failed_ = true;
        return false;
    }
    return true;
}

bool ShadowMap::beginStill() {
    if (!ready()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, layers_[0].framebuffer);
    glViewport(0, 0, kSize, kSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    return true;
}

bool ShadowMap::beginLive() {
    if (!ready()) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, layers_[0].framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layers_[1].framebuffer);
    glDepthMask(GL_TRUE);
    glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, layers_[1].framebuffer);
    glViewport(0, 0, kSize, kSize);
    return true;
}

}  // namespace qv::render
