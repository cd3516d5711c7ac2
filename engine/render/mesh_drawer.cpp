// The drawer of MeshRenderer's kind: each mesh in its material with the mesh shader, lit or flat,
// textured when its picture can be read; opaque meshes first, see-through ones (glass) in the
// late round, farthest first; lit opaque meshes cast the sun's shadow, those that stood still for
// a while from the map's still layer. GPU copies of meshes are
// made on first use and kept per mesh until nobody else holds the mesh. Nothing is allocated per
// frame once the meshes and pictures are on the GPU.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    void drawShadows(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats,
                     ShadowRound round) override {
        if (round == ShadowRound::Check) {
            collectMeshes(instances, items_);
            if (shaderReady() && !shader_->plain()) sortCasters(frame, stats);
            return;
        }
        if (!shader_ || shader_->plain()) return;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Both sides cast: open shapes (a roof seen from below) shade too. The offset keeps lit
        // faces from reading their own depth as a caster.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        shader_->beginShadows(frame.look.shadow.lightMatrix);
        for (const DrawItem& item : items_) {
            const auto it = casters_.find(item.material);
            if (it == casters_.end() || it->second.seen != frame_) continue;
            Caster& caster = it->second;
            if (round == ShadowRound::Still) {
                caster.inStillLayer = caster.settled();
                if (!caster.inStillLayer) continue;
            } else if (caster.inStillLayer) {
                continue;
            }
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
    // A shadow caster as this drawer last saw it, by its instance's material (the instance's own
    // storage: a new place, after the lists changed, is a new caster).
    struct Caster {
        glm::mat4 model{0.0f};
        int stillFrames = 0;
        std::uint64_t seen = 0;
        bool inStillLayer = false;
        // Still for a second or so: walking pilgrims never settle, buildings do at once.
        bool settled() const { return stillFrames >= 30; }
    };

    static bool casts(const DrawItem& item) {
        return item.lit && item.color.a >= 1.0f && (!item.material || item.material->castShadows) && visible(item);
    }

    // The Check round: which casters land on the map, which of them stand still, and whether the
    // still layer holds exactly those.
    void sortCasters(const SceneFrame& frame, DrawStats& stats) {
        ++frame_;
        const glm::mat4& light = frame.look.shadow.lightMatrix;
        // The map's half-width is one unit of its clip space: metres to that unit.
        const float perMetre = 2.0f / std::max(frame.look.shadow.texelMetres * float(frame.look.shadow.size), 1e-6f);
        bool changed = false;
        int moving = 0;
        for (const DrawItem& item : items_) {
            if (!casts(item)) continue;
            const assets::Bounds& b = item.mesh->bounds;
            const float radius = glm::length(glm::mat3(item.model) * (b.size() * 0.5f));
            const Vec4 at = light * (item.model * Vec4(b.center(), 1.0f));
            // Wholly off the map's square: nothing it casts can land on the map.
            if (std::abs(at.x) - radius * perMetre > 1.0f || std::abs(at.y) - radius * perMetre > 1.0f) continue;
            Caster& caster = casters_[item.material];
            caster.stillFrames = caster.model == item.model ? caster.stillFrames + 1 : 0;
            caster.model = item.model;
            caster.seen = frame_;
            changed |= caster.settled() != caster.inStillLayer;
            moving += !caster.settled();
        }
        // One that went (hidden, or off the map) may still be in the still layer.
        std::erase_if(casters_, [&](const auto& kv) {
            if (kv.second.seen == frame_) return false;
            changed |= kv.second.inStillLayer;
            return true;
        });
        stats.stillShadowsChanged |= changed;
        stats.movingShadowCasters += moving;
    }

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
        if (shader->plain())
            log::error("3D drawing: the mesh shader does not build, meshes are drawn in plain colours: " + error);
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
    std::unordered_map<const Material*, Caster> casters_;
    std::uint64_t frame_ = 0;
    // The see-through items of this frame: distance from the camera, index in items_.
    std::vector<std::pair<float, std::size_t>> late_;
};

}  // namespace

void registerMeshDrawer() {
    registerSceneDrawer(MeshRenderer::drawKind(), [] { return std::make_unique<MeshDrawer>(); });
}

}  // namespace qv::render
