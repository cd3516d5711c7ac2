// SkinnedMeshRenderer: the model looked up once per change of its path, the pose kept as node
// transforms and composed only when something reads it after a change.
#include "engine/scene/skinned_mesh_renderer.h"

#include <algorithm>

#include "engine/assets/model_library.h"

namespace qv {
namespace {

// Keeps a model, its pose and its blend weights in step with the editor fields, doing the work
// only on demand. Most reads go through resolve(), which reloads when the path or mesh name has
// changed. Animation and callers write node transforms and weights, and updatePose() turns changed
// transforms into node and joint matrices at the next read. This function is handed to the render
// slot on enable and copies the current state into the render instance.
void refresh(RenderInstance& drawn) {
    // The cast holds because onEnable() passes this function together with the renderer itself as
    // owner.
    auto& r = static_cast<SkinnedMeshRenderer&>(*drawn.owner);
    const std::shared_ptr<const assets::Model>& model = r.sharedMesh();
    drawn.material = r.material;
    drawn.enabled = model && !model->meshes.empty();
    // The drawer reads the pose through the renderer; composing it here keeps that read cheap.
    if (drawn.enabled) r.nodeMatrices();
}

// Lives at namespace scope so that meshWeights() can return a reference to it for an index outside
// the model.
const std::vector<float> kNoWeights;

}  // namespace

bool SkinnedMeshRenderer::resolve() {
    // hasResolved_ forces the first load even when both names are empty and so equal to the stored
    // ones. A failed load stores its path too, and is not tried again until a field changes.
    if (!hasResolved_ || resolvedPath_ != modelPath || resolvedMesh_ != meshName) load();
    if (model_ && !(meshesChosen_ && chosenMeshes_ == meshes)) {
        chosenMeshes_ = meshes;
        meshesChosen_ = true;
        // With no names given every mesh starts as drawn. With meshes = {"b"} and a model of a, b,
        // c the result is false, true, false; a name the model lacks has no effect.
        drawnMeshes_.assign(model_->meshes.size(), meshes.empty());
        for (std::size_t m = 0; m < model_->meshes.size(); ++m)
            for (const std::string& name : meshes)
                if (model_->meshes[m].name == name) drawnMeshes_[m] = true;
    }
    return bool(model_);
}

void SkinnedMeshRenderer::load() {
    model_ = modelPath.empty() ? nullptr : assets::loadModel(modelPath);
    resolvedPath_ = modelPath;
    resolvedMesh_ = meshName;
    hasResolved_ = true;
    // The drawn flags are sized for the previous model, so resolve() must work them out again even
    // if `meshes` is the same.
    meshesChosen_ = false;
    nodeByPath_.clear();
    weightMesh_ = -1;
    joints_.clear();
    if (model_) {
        // emplace keeps the first node when two share a path.
        for (std::size_t i = 0; i < model_->nodes.size(); ++i) nodeByPath_.emplace(model_->nodes[i].path, int(i));
        // Stops at the first match. A meshName that matches nothing leaves weightMesh_ at -1, and
        // the renderer then exposes no blend shapes.
        for (std::size_t m = 0; m < model_->meshes.size() && weightMesh_ < 0; ++m) {
            const assets::ModelMesh& mesh = model_->meshes[m];
            if (meshName.empty() ? mesh.blendShapeCount() > 0 : mesh.name == meshName) weightMesh_ = int(m);
        }
        joints_.resize(model_->skins.size());
    }
    ResetPose();
}

bool SkinnedMeshRenderer::drawsMesh(int mesh) {
    // resolve() comes first: it brings the flags up to date, and its false result keeps flags left
    // from an earlier model from being read.
    return resolve() && mesh >= 0 && std::size_t(mesh) < drawnMeshes_.size() && drawnMeshes_[std::size_t(mesh)];
}

const std::shared_ptr<const assets::Model>& SkinnedMeshRenderer::sharedMesh() {
    resolve();
    return model_;
}

// Sizes local_ by the model's nodes and weights_ by its meshes, which the indexing elsewhere
// relies on; load() therefore ends with this call.
void SkinnedMeshRenderer::ResetPose() {
    local_.clear();
    weights_.clear();
    poseDirty_ = true;
    if (!model_) return;
    for (const assets::ModelNode& n : model_->nodes) local_.push_back({n.translation, n.rotation, n.scale});
    for (const assets::ModelMesh& m : model_->meshes) weights_.push_back(m.defaultWeights);
}

int SkinnedMeshRenderer::blendShapeCount() {
    return animatedWeightCount();
}

int SkinnedMeshRenderer::animatedWeightCount() const {
    // Asked through a const face before anything drew the model: loading is not a change it sees.
    const_cast<SkinnedMeshRenderer*>(this)->resolve();
    return model_ && weightMesh_ >= 0 ? model_->meshes[std::size_t(weightMesh_)].blendShapeCount() : 0;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) {
    resolve();
    // The count is 0 without a model or a chosen mesh, so this one test also guards both lookups
    // below.
    if (index < 0 || index >= animatedWeightCount()) return 0.0f;
    return weights_[std::size_t(weightMesh_)][std::size_t(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    resolve();
    if (index < 0 || index >= animatedWeightCount()) return;
    // The pose is not marked dirty, because the matrices are composed from node transforms alone.
    weights_[std::size_t(weightMesh_)][std::size_t(index)] = std::clamp(weight, 0.0f, 100.0f);
}

std::string SkinnedMeshRenderer::GetBlendShapeName(int index) {
    resolve();
    if (index < 0 || index >= animatedWeightCount()) return {};
    return model_->meshes[std::size_t(weightMesh_)].blendShapeNames[std::size_t(index)];
}

const std::vector<float>& SkinnedMeshRenderer::meshWeights(int mesh) const {
    return mesh >= 0 && std::size_t(mesh) < weights_.size() ? weights_[std::size_t(mesh)] : kNoWeights;
}

anim::ClipPtr SkinnedMeshRenderer::findClip(const std::string& name) const {
    // The Animator asks through a const face; loading on first use is not a change it can see.
    auto* self = const_cast<SkinnedMeshRenderer*>(this);
    return self->resolve() ? model_->findClip(name) : nullptr;
}

// The result tells whether the target names a node of this model, not whether a value was stored:
// a weight index out of range is dropped and still gives true.
bool SkinnedMeshRenderer::setAnimatedChannel(const anim::Channel& channel, const anim::ChannelValue& value) {
    if (!resolve()) return false;
    auto it = nodeByPath_.find(channel.target);
    if (it == nodeByPath_.end()) return false;
    if (channel.property == anim::Property::Weight) {
        // Weights go to the mesh of the targeted node, which need not be the one meshName exposes.
        const int mesh = model_->nodes[std::size_t(it->second)].mesh;
        if (mesh >= 0 && channel.index >= 0 && std::size_t(channel.index) < weights_[std::size_t(mesh)].size())
            weights_[std::size_t(mesh)][std::size_t(channel.index)] = std::clamp(value.x, 0.0f, 100.0f);
        return true;
    }
    local_[std::size_t(it->second)].set(channel.property, value);
    poseDirty_ = true;
    return true;
}

void SkinnedMeshRenderer::updatePose() {
    // resolve() must run before the flag is tested, since a reload marks the pose dirty.
    if (!resolve() || !poseDirty_) return;
    localMatrices_.resize(local_.size());
    for (std::size_t i = 0; i < local_.size(); ++i) localMatrices_[i] = assets::Model::localMatrix(local_[i]);
    // Order matters: local matrices feed the composed node matrices, and these feed the joints of
    // each skin.
    model_->composeNodes(localMatrices_, global_);
    for (std::size_t s = 0; s < model_->skins.size(); ++s) model_->jointMatrices(int(s), global_, joints_[s]);
    poseDirty_ = false;
}

const std::vector<glm::mat4>& SkinnedMeshRenderer::nodeMatrices() {
    updatePose();
    return global_;
}

const std::vector<glm::mat4>& SkinnedMeshRenderer::jointMatrices(int skin) {
    static const std::vector<glm::mat4> none;
    updatePose();
    return skin >= 0 && std::size_t(skin) < joints_.size() ? joints_[std::size_t(skin)] : none;
}

DrawKind SkinnedMeshRenderer::drawKind() {
    static const DrawKind kind = drawKindNamed("SkinnedMeshRenderer");
    return kind;
}

void SkinnedMeshRenderer::onEnable() {
    drawn_.show(*this, drawKind(), &refresh);
}

void SkinnedMeshRenderer::onDisable() {
    drawn_.hide();
}

}  // namespace qv
