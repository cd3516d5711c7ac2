// SceneRenderer: the shadow map, the frame's target, the clear, the sky and the backdrop, then
// the drawers in turn, opaque round then see-through round. Each drawer puts back the GL state
// it changes, so the UI pass starts from a known state.
#include "engine/render/scene_renderer.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/skinned_mesh_drawer.h"
#include "engine/scene/camera.h"
#include "engine/scene/world.h"

namespace qv::render {

SceneRenderer::SceneRenderer() {
    // The built-in kind, registered once for every renderer to come.
    static const bool registered = (registerMeshDrawer(), registerSkinnedMeshDrawer(), true);
    (void)registered;
}
SceneRenderer::~SceneRenderer() {
    releaseTarget();
}

void SceneRenderer::releaseTarget() {
    if (targetFbo_) glDeleteFramebuffers(1, &targetFbo_);
    if (targetColor_) glDeleteRenderbuffers(1, &targetColor_);
    if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
    targetFbo_ = targetColor_ = targetDepth_ = 0;
    targetSize_ = {};
}

int SceneRenderer::bindDepthTarget(PixelSize size) {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    GLint depthType = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, bound == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
    if (depthType != GL_NONE) return -1;
    if (size.width <= 0 || size.height <= 0) return -1;
    if (!(targetSize_ == size)) {
        releaseTarget();
        targetSize_ = size;
        glGenFramebuffers(1, &targetFbo_);
        glGenRenderbuffers(1, &targetColor_);
        glGenRenderbuffers(1, &targetDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
        glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFbo_);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
        const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(bound));
        if (!complete) {
            // Said once per size: the pass then draws without depth rather than not at all.
            log::error("3D drawing: no depth-tested target of " + std::to_string(size.width) + "x" +
                       std::to_string(size.height) + " can be made; nearer things may not hide farther ones");
            releaseTarget();
            targetSize_ = size;
        }
    }
    if (!targetFbo_) return -1;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFbo_);
    return bound;
}

void SceneRenderer::drawShadowMap(const World& world) {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    if (!shadowMap_) {
        shadowMap_ = std::make_unique<ShadowMap>();
        stillShadowsStale_ = true;
    }
    const RenderInstances& instances = world.renderInstances();
    const auto round = [&](ShadowRound r) {
        for (const auto& [kind, drawer] : drawers_.inOrder())
            drawer->drawShadows(frame_, instances.ofKind(kind), stats_, r);
    };
    round(ShadowRound::Check);
    // The light's matrix is part of what the still layer holds.
    if (!(frame_.look.shadow.lightMatrix == stillLightMatrix_)) stillShadowsStale_ = true;
    bool drawn = true;
    if (stats_.stillShadowsChanged || stillShadowsStale_) {
        drawn = shadowMap_->beginStill();
        if (drawn) round(ShadowRound::Still);
        stillShadowsStale_ = !drawn;
        stillLightMatrix_ = frame_.look.shadow.lightMatrix;
    }
    // With nothing moving the still layer is the map; else the moving casters go over a copy.
    const bool moving = stats_.movingShadowCasters > 0;
    drawn = drawn && (!moving || shadowMap_->beginLive());
    if (drawn && moving) round(ShadowRound::Moving);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    if (drawn) frame_.look.shadow.texture = moving ? shadowMap_->texture() : shadowMap_->stillTexture();
}

const DrawStats& SceneRenderer::draw(const World& world, PixelSize size) {
    stats_ = DrawStats{};
    drawers_.update();
    stats_.cameraFound = collectFrame(world, size, frame_);
    if (!stats_.cameraFound) return stats_;
    FrameLook& look = frame_.look;
    look.textures = options_.textures;
    if (!options_.finish) {
        look.skyGradient = look.toneMapping = false;
        look.hazeEnd = 0;
    }
    if (look.shadowsWanted && options_.shadows) drawShadowMap(world);
    // A frame without shadows leaves the still layer behind what it would have held.
    else
        stillShadowsStale_ = true;

    const int copyTo = bindDepthTarget(size);
    glViewport(0, 0, size.width, size.height);
    glDepthMask(GL_TRUE);
    glClearColor(frame_.clearColor.r, frame_.clearColor.g, frame_.clearColor.b, frame_.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (backdrop_) backdrop_(*frame_.camera, size);

    const RenderInstances& instances = world.renderInstances();
    for (const auto& [kind, drawer] : drawers_.inOrder()) drawer->draw(frame_, instances.ofKind(kind), stats_);
    if (look.skyGradient) sky_.draw(frame_);
    for (const auto& [kind, drawer] : drawers_.inOrder()) drawer->drawTransparent(frame_, stats_);
    if (look.shadow.texture) {
        glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }

    if (copyTo >= 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(copyTo));
        glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, size.width, size.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(copyTo));
    }
    return stats_;
}

}  // namespace qv::render
