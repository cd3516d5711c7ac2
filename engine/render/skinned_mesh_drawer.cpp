// The drawer of SkinnedMeshRenderer's kind: every mesh node of each renderer's model, a skinned
// one through its skin's joint matrices (uploaded to a small float texture before it is drawn),
// the others at their node's place; the strongest blend shapes of each mesh; each primitive in
// its material's colour (times the renderer's) and picture; a figure small on screen from its
// coarse meshes; lit figures cast the sun's shadow, every frame (they are posed every frame).
// GPU copies of models are made on first use and kept per model until nobody else holds it.
#include "engine/render/skinned_mesh_drawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/gpu_model.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/skinned_mesh_shader.h"
#include "engine/scene/skinned_mesh_renderer.h"
#include "engine/scene/transform.h"

namespace qv::render {
namespace {

static_assert(assets::kMaxModelJoints <= kShaderJoints, "every skin a model may have fits the shader");

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class SkinnedMeshDrawer final : public SceneDrawer {
public:
    void drawShadows(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats,
                     ShadowRound round) override {
        if (round == ShadowRound::Still) return;
        bool begun = false;
        for (const RenderInstance& i : instances) {
            if (!i.enabled || !i.owner || !i.material.lit) continue;
            auto& r = static_cast<SkinnedMeshRenderer&>(*i.owner);
            const std::shared_ptr<const assets::Model>& model = r.sharedMesh();
            if (!model) continue;
            if (round == ShadowRound::Check) {
                ++stats.movingShadowCasters;
                continue;
            }
            if (!begun) {
                if (!ready()) return;
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LESS);
                // As the mesh drawer's casters: both sides cast, pushed back off the lit faces.
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(1.5f, 3.0f);
                shader_->beginShadows(frame.look.shadow.lightMatrix);
                begun = true;
            }
            drawModel(r, *model, gpuModel(model, stats), i.transform->localToWorldMatrix(), stats, true);
        }
        if (begun) {
            end();
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }

    void draw(const SceneFrame& frame, std::span<const RenderInstance> instances, DrawStats& stats) override {
        bool begun = false;
        for (const RenderInstance& i : instances) {
            if (!i.enabled || !i.owner) continue;
            auto& r = static_cast<SkinnedMeshRenderer&>(*i.owner);
            const std::shared_ptr<const assets::Model>& model = r.sharedMesh();
            if (!model) continue;
            if (!begun) {
                if (!ready()) return;
                begin(frame);
                begun = true;
            }
            drawModel(r, *model, gpuModel(model, stats), i.transform->localToWorldMatrix(), stats, false);
        }
        if (begun) end();
        std::erase_if(models_, [](const auto& kv) { return kv.second.model.use_count() == 1; });
    }

private:
    bool ready() {
        if (shader_) return true;
        if (failed_) return false;
        auto shader = std::make_unique<SkinnedMeshShader>();
        std::string error;
        if (!shader->build(error)) {
            log::error("Skinned models are not drawn: their shader does not build: " + error);
            failed_ = true;
            return false;
        }
        shader_ = std::move(shader);
        return true;
    }

    void begin(const SceneFrame& frame) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glCullFace(GL_BACK);
        shader_->beginFrame(frame.projection * frame.view, frame.lighting, frame.look);
        view_ = frame.view;
        projectionY_ = frame.projection[1][1];
        viewHeight_ = frame.size.height;
    }

    void end() {
        for (int unit : {kSkinMorphsUnit, kSkinPictureUnit}) {
            glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glFrontFace(GL_CCW);
    }

    const GpuModel& gpuModel(const std::shared_ptr<const assets::Model>& model, DrawStats& stats) {
        Cached& entry = models_[model.get()];
        if (!entry.gpu) {
            entry.model = model;
            entry.gpu = std::make_unique<GpuModel>(*model);
            ++stats.meshesUploaded;
        }
        return *entry.gpu;
    }

    // The strongest non-zero weights of a mesh, at most kActiveMorphs, as 0..1.
    int activeMorphs(const std::vector<float>& weights) {
        order_.clear();
        for (std::size_t k = 0; k < weights.size(); ++k)
            if (weights[k] > 0.0f) order_.push_back(int(k));
        const std::size_t n = std::min<std::size_t>(order_.size(), kActiveMorphs);
        std::partial_sort(order_.begin(), order_.begin() + std::ptrdiff_t(n), order_.end(),
                          [&](int a, int b) { return weights[std::size_t(a)] > weights[std::size_t(b)]; });
        for (std::size_t k = 0; k < n; ++k) {
            targets_[k] = order_[k];
            weights01_[k] = weights[std::size_t(order_[k])] / 100.0f;
        }
        return int(n);
    }

    // `depth`: into the shadow map, from the coarse meshes (the map's texels are coarser still),
    // both sides of every primitive, with no pictures.
    void drawModel(SkinnedMeshRenderer& r, const assets::Model& model, const GpuModel& gpu, const glm::mat4& world,
                   DrawStats& stats, bool depth) {
        const std::vector<glm::mat4>& nodes = r.nodeMatrices();
        // How tall the figure stands on screen, in pixels, from its distance to the camera.
        const float height = (model.bounds.empty() ? 1.0f : model.bounds.size().y) *
                             std::cbrt(std::abs(glm::determinant(glm::mat3(world))));
        const float distance = glm::length(Vec3(view_ * world[3]));
        const bool coarse = depth || (distance > 0 && height * projectionY_ / distance * 0.5f * float(viewHeight_) <
                                                          kCoarseBelowPixels);
        for (std::size_t n = 0; n < model.nodes.size() && n < nodes.size(); ++n) {
            const assets::ModelNode& node = model.nodes[n];
            if (node.mesh < 0 || !r.drawsMesh(node.mesh)) continue;
            const bool skinned = node.skin >= 0;
            // A skinned mesh follows its joints alone; its node's own place does not count.
            const glm::mat4 place = skinned ? world : world * nodes[n];
            if (skinned) {
                const std::vector<glm::mat4>& joints = r.jointMatrices(node.skin);
                const std::size_t n = std::min<std::size_t>(joints.size(), kShaderJoints);
                for (std::size_t j = 0; j < n; ++j)
                    for (int row = 0; row < 3; ++row)
                        for (int col = 0; col < 4; ++col)
                            rows_[(j * 3 + std::size_t(row)) * 4 + std::size_t(col)] = joints[j][col][row];
                shader_->setJoints(rows_.data(), int(n));
            }
            const float det = glm::determinant(glm::mat3(place));
            if (!(std::abs(det) > 1e-12f)) continue;
            glFrontFace(det > 0 ? GL_CW : GL_CCW);
            shader_->setObject(place, skinned, r.material.lit);
            const int morphs = activeMorphs(r.meshWeights(node.mesh));
            const assets::ModelMesh& mesh = model.meshes[std::size_t(node.mesh)];
            const auto& primitives = GpuModel::source(mesh, coarse);
            const auto& copies = gpu.primitives(std::size_t(node.mesh), coarse);
            for (std::size_t p = 0; p < primitives.size(); ++p) {
                const GpuModel::Primitive& g = copies[p];
                const int m = primitives[p].material;
                const assets::ModelMaterial* material = m >= 0 ? &model.materials[std::size_t(m)] : nullptr;
                if (!depth) {
                    const unsigned int picture = material ? gpu.texture(material->texture) : 0;
                    shader_->setMaterial(times(material ? material->baseColor : Color{}, r.material.color),
                                         picture != 0);
                    glActiveTexture(GL_TEXTURE0 + kSkinPictureUnit);
                    glBindTexture(GL_TEXTURE_2D, picture);
                }
                glActiveTexture(GL_TEXTURE0 + kSkinMorphsUnit);
                glBindTexture(GL_TEXTURE_2D, g.morphs);
                glActiveTexture(GL_TEXTURE0);
                shader_->setMorphs(g.vertexCount, g.morphs ? morphs : 0, targets_.data(), weights01_.data());
                if (!depth && !GpuModel::bothSides(model, primitives[p]))
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
                g.draw();
                ++(depth ? stats.shadowCasters : stats.drawCalls);
            }
        }
    }

    struct Cached {
        // Held so that the model's address cannot be reused by another while cached.
        std::shared_ptr<const assets::Model> model;
        std::unique_ptr<GpuModel> gpu;
    };
    std::unordered_map<const assets::Model*, Cached> models_;
    std::unique_ptr<SkinnedMeshShader> shader_;
    bool failed_ = false;
    std::array<float, kShaderJoints * 12> rows_{};
    glm::mat4 view_{1.0f};
    float projectionY_ = 1.0f;
    int viewHeight_ = 0;
    std::vector<int> order_;
    std::array<int, kActiveMorphs> targets_{};
    std::array<float, kActiveMorphs> weights01_{};
};

}  // namespace

void registerSkinnedMeshDrawer() {
    registerSceneDrawer(SkinnedMeshRenderer::drawKind(), [] { return std::make_unique<SkinnedMeshDrawer>(); });
}

}  // namespace qv::render
