// SceneRenderer: the draw list turned into GL calls. The GL state it changes (depth test,
// culling, winding, program, vertex array) is put back to GL's defaults at the end, so the UI
// pass starts from a known state.
#include "engine/render/scene_renderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/mesh_shader.h"
#include "engine/scene/camera.h"

namespace qv::render {

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() { releaseTarget(); }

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

bool SceneRenderer::shaderReady() {
    if (shader_) return true;
    if (shaderFailed_) return false;
    auto shader = std::make_unique<MeshShader>();
    std::string error;
    if (!shader->build(error)) {
        // Said once: the sky still shows, and every later frame would say the same.
        log::error("3D drawing is off: the mesh shader does not build: " + error);
        shaderFailed_ = true;
        return false;
    }
    shader_ = std::move(shader);
    return true;
}

const GpuMesh& SceneRenderer::gpuMesh(const std::shared_ptr<const Mesh>& mesh) {
    CachedMesh& entry = meshes_[mesh.get()];
    if (!entry.gpu) {
        entry.mesh = mesh;
        entry.gpu = std::make_unique<GpuMesh>(*mesh);
        ++stats_.meshesUploaded;
    }
    return *entry.gpu;
}

void SceneRenderer::dropUnusedMeshes() {
    // A mesh nobody else holds (its file was dropped from the mesh library and no renderer names
    // it) can no longer be drawn: free its GPU copy.
    std::erase_if(meshes_, [](const auto& kv) { return kv.second.mesh.use_count() == 1; });
}

const DrawStats& SceneRenderer::draw(const World& world, PixelSize size) {
    stats_ = DrawStats{};
    collectDrawList(world, size, list_);
    stats_.cameraFound = list_.camera != nullptr;
    if (!list_.camera) return stats_;

    const int copyTo = bindDepthTarget(size);
    glViewport(0, 0, size.width, size.height);
    glDepthMask(GL_TRUE);
    glClearColor(list_.clearColor.r, list_.clearColor.g, list_.clearColor.b, list_.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (backdrop_) backdrop_(*list_.camera, size);

    if (shaderReady() && !list_.items.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        shader_->beginFrame(list_.projection * list_.view, list_.lighting);
        for (const DrawItem& item : list_.items) {
            const float det = glm::determinant(glm::mat3(item.model));
            // A zero scale hides an object; its normals could not be computed anyway.
            if (!(std::abs(det) > 1e-12f)) continue;
            // Mesh corners run clockwise seen from outside; a mirroring scale turns them round.
            glFrontFace(det > 0 ? GL_CW : GL_CCW);
            shader_->setObject(item.model, item.color, item.lit);
            gpuMesh(item.mesh).draw();
            ++stats_.drawCalls;
        }
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glFrontFace(GL_CCW);
    }
    if (copyTo >= 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(copyTo));
        glBlitFramebuffer(0, 0, size.width, size.height, 0, 0, size.width, size.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(copyTo));
    }
    list_.items.clear();
    dropUnusedMeshes();
    stats_.meshesCached = meshes_.size();
    return stats_;
}

}  // namespace qv::render
