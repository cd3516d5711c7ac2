// SceneRenderer: the draw list turned into GL calls. The GL state it changes (depth test,
// culling, winding, program, vertex array) is put back to GL's defaults at the end, so the UI
// pass starts from a known state.
#include "engine/render/scene_renderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/mesh_shader.h"
#include "engine/scene/camera.h"

namespace qv::render {

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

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
    list_.items.clear();
    dropUnusedMeshes();
    stats_.meshesCached = meshes_.size();
    return stats_;
}

}  // namespace qv::render
