// The drawer of MeshRenderer's kind: each mesh in one colour with the mesh shader, lit or flat.
// GPU copies of meshes are made on first use and kept per mesh until nobody else holds the mesh.
#include <epoxy/gl.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/mesh_shader.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene/mesh_renderer.h"

namespace qv::render {
namespace {

class MeshDrawer final : public SceneDrawer {
public:
    void draw(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats) override {
        collectMeshes(instances, items_);
        if (shaderReady() && !items_.empty()) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            shader_->beginFrame(frame.projection * frame.view, frame.lighting);
            for (const DrawItem& item : items_) {
                const float det = glm::determinant(glm::mat3(item.model));
                // A zero scale hides an object; its normals could not be computed anyway.
                if (!(std::abs(det) > 1e-12f)) continue;
                // Mesh corners run clockwise seen from outside; a mirroring scale turns them round.
                glFrontFace(det > 0 ? GL_CW : GL_CCW);
                shader_->setObject(item.model, item.color, item.lit);
                gpuMesh(item.mesh, stats).draw();
                ++stats.drawCalls;
            }
            glBindVertexArray(0);
            glUseProgram(0);
            glDisable(GL_CULL_FACE);
            glDisable(GL_DEPTH_TEST);
            glFrontFace(GL_CCW);
        }
        items_.clear();
        // A mesh nobody else holds (its file was dropped from the mesh library and no renderer
        // names it) can no longer be drawn: free its GPU copy.
        std::erase_if(meshes_, [](const auto& kv) { return kv.second.mesh.use_count() == 1; });
        stats.meshesCached = meshes_.size();
    }

private:
    bool shaderReady() {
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

    const GpuMesh& gpuMesh(const std::shared_ptr<const assets::Mesh>& mesh, DrawStats& stats) {
        CachedMesh& entry = meshes_[mesh.get()];
        if (!entry.gpu) {
            entry.mesh = mesh;
            entry.gpu = std::make_unique<GpuMesh>(*mesh);
            ++stats.meshesUploaded;
        }
        return *entry.gpu;
    }

    struct CachedMesh {
        // Held so that the mesh's address cannot be reused by another mesh while cached.
        std::shared_ptr<const assets::Mesh> mesh;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::unordered_map<const assets::Mesh*, CachedMesh> meshes_;
    std::unique_ptr<MeshShader> shader_;
    bool shaderFailed_ = false;
    std::vector<DrawItem> items_;
};

}  // namespace

void registerMeshDrawer() {
    registerSceneDrawer(MeshRenderer::drawKind(), [] { return std::make_unique<MeshDrawer>(); });
}

}  // namespace qv::render
