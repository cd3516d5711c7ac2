// The drawer of MeshRenderer's kind: each mesh in its material with the mesh shader, lit or flat,
// textured when its picture can be read; opaque meshes first, see-through ones (glass) in the
// late round, farthest first; lit opaque meshes cast the sun's shadow. GPU copies of meshes are
// made on first use and kept per mesh until nobody else holds the mesh. Nothing is allocated per
// frame once the meshes and pictures are on the GPU.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/mesh_shader.h"
#include "engine/render/mesh_textures.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene/mesh_renderer.h"

namespace qv::render {
namespace {

class MeshDrawer final : public SceneDrawer {
public:
    void drawShadows(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats) override {
        collectMeshes(instances, items_);
        if (!shaderReady() || shader_->plain() || items_.empty()) return;
        const glm::mat4& light = frame.look.shadow.lightMatrix;
        // The map's half-width is one unit of its clip space: metres to that unit.
        const float perMetre = 2.0f / std::max(frame.look.shadow.texelMetres * float(frame.look.shadow.size), 1e-6f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Both sides cast: open shapes (a roof seen from below) shade too. The offset keeps lit
        // faces from reading their own depth as a caster.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        shader_->beginShadows(light);
        for (const DrawItem& item : items_) {
            if (!item.lit || item.color.a < 1.0f || !visible(item)) continue;
            const assets::Bounds& b = item.mesh->bounds;
            const glm::mat3 linear(item.model);
            const float radius = glm::length(linear * (b.size() * 0.5f));
            const Vec4 at = light * (item.model * Vec4(b.center(), 1.0f));
            // Wholly off the map's square: nothing it casts can land on the map.
            if (std::abs(at.x) - radius * perMetre > 1.0f || std::abs(at.y) - radius * perMetre > 1.0f) continue;
            shader_->setShadowObject(item.model);
            gpuMesh(item.mesh, stats).draw();
            ++stats.shadowCasters;
        }
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_DEPTH_TEST);
    }

    void draw(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats) override {
        collectMeshes(instances, items_);
        late_.clear();
        if (shaderReady() && !items_.empty()) {
            begin(frame);
            for (std::size_t k = 0; k < items_.size(); ++k) {
                const DrawItem& item = items_[k];
                if (item.color.a < 1.0f) {
                    const Vec3 centre = Vec3(item.model * Vec4(item.mesh->bounds.center(), 1.0f));
                    late_.emplace_back(glm::distance(centre, frame.look.cameraPosition), k);
                    continue;
                }
                drawItem(frame, item, stats);
            }
            end();
        }
        // A mesh nobody else holds (its file was dropped from the mesh library and no renderer
        // names it) can no longer be drawn: free its GPU copy.
        std::erase_if(meshes_, [](const auto& kv) { return kv.second.mesh.use_count() == 1; });
        stats.meshesCached = meshes_.size();
    }

    void drawTransparent(const SceneFrame& frame, DrawStats& stats) override {
        if (!late_.empty() && shader_) {
            std::sort(late_.begin(), late_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            begin(frame);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (const auto& entry : late_) drawItem(frame, items_[entry.second], stats);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            end();
        }
        late_.clear();
        items_.clear();
    }

private:
    static bool visible(const DrawItem& item) {
        // A zero scale hides an object; its normals could not be computed anyway.
        return std::abs(glm::determinant(glm::mat3(item.model))) > 1e-12f;
    }

    void begin(const SceneFrame& frame) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        shader_->beginFrame(frame.projection * frame.view, frame.lighting, frame.look);
    }

    void end() {
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glFrontFace(GL_CCW);
    }

    void drawItem(const SceneFrame& frame, const DrawItem& item, DrawStats& stats) {
        const float det = glm::determinant(glm::mat3(item.model));
        if (!(std::abs(det) > 1e-12f)) return;
        // Mesh corners run clockwise seen from outside; a mirroring scale turns them round.
        glFrontFace(det > 0 ? GL_CW : GL_CCW);
        MeshLook look;
        look.color = item.color;
        look.lit = item.lit;
        look.bounds = item.mesh->bounds;
        if (const Material* m = item.material) {
            look.specular = m->specular;
            if (frame.look.textures && !m->texture.empty()) {
                look.texture = textures_.get(m->texture);
                look.textureScale = std::max(m->textureScale, 0.0f);
                look.tint = m->tint;
            }
        }
        shader_->setObject(item.model, look);
        gpuMesh(item.mesh, stats).draw();
        ++stats.drawCalls;
    }

    bool shaderReady() {
        if (shader_) return true;
        if (shaderFailed_) return false;
        auto shader = std::make_unique<MeshShader>();
        std::string error;
        // Said once: every later frame would say the same.
        if (!shader->build(error)) {
            log::error("3D drawing is off: the mesh shader does not build: " + error);
            shaderFailed_ = true;
            return false;
        }
        if (shader->plain()) log::error("3D drawing: the mesh shader does not build, meshes are drawn in plain colours: " + error);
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
    MeshTextures textures_;
    std::unique_ptr<MeshShader> shader_;
    bool shaderFailed_ = false;
    std::vector<DrawItem> items_;
    // The see-through items of this frame: distance from the camera, index in items_.
    std::vector<std::pair<float, std::size_t>> late_;
};

}  // namespace

void registerMeshDrawer() {
    registerSceneDrawer(MeshRenderer::drawKind(), [] { return std::make_unique<MeshDrawer>(); });
}

}  // namespace qv::render
