// SkinnedMeshRenderer: draws a model read from a glTF binary (`modelPath`, under the data root)
// at its object's place: every mesh of the model's tree, bent by its skin and shaped by its
// blend shapes. The model's skeleton stays inside the renderer (its nodes are not scene
// objects); an Animator on the same object poses it, since the renderer takes the channels that
// name its nodes (AnimatedNodes) and offers the model's clips by name (ClipSource).
//
// Blend shapes are those of one mesh, `meshName`, or when that is empty the first mesh that
// has any: their count, names and weights on the 0-100 scale, as garment sweeps write them.
// A file that cannot be read logs one error line and the renderer draws nothing; the scene
// still loads. While live it shows a render instance of its own kind, which the drawing layer's
// skinned-mesh drawer draws.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/assets/model.h"
#include "engine/scene/anim/animated_nodes.h"
#include "engine/scene/anim/animated_weights.h"
#include "engine/scene/component.h"
#include "engine/scene/material.h"
#include "engine/scene/render_instances.h"

namespace qv {

class SkinnedMeshRenderer : public Component, public anim::ClipSource, public AnimatedWeights, public AnimatedNodes {
public:
    // Editor data. "media/models/pilgrim_male.glb".
    std::string modelPath;
    // The mesh whose blend shapes this renderer exposes; "": the first that has any.
    std::string meshName;
    // The model's meshes it draws, by name; empty: all of them. Parts of a figure shown by turns
    // (a garment in two states) are drawn by renderers of their own on objects that are
    // switched on and off, all posed by the figure's Animator.
    std::vector<std::string> meshes;
    // Multiplies the model's own colours; `lit` false shows them flat.
    Material material;

    // The model drawn now (its shared mesh data), or null when `modelPath` is unusable.
    const std::shared_ptr<const assets::Model>& sharedMesh();

    int blendShapeCount();
    // The weight of blend shape `index`, 0..100; 0 for an index outside the mesh's.
    float GetBlendShapeWeight(int index);
    // Clamped to 0..100; an index outside 0..count-1 is ignored.
    void SetBlendShapeWeight(int index, float weight);
    std::string GetBlendShapeName(int index);

    // Whether the model's mesh `mesh` is one that `meshes` names.
    bool drawsMesh(int mesh);
    // Weights of the model's mesh `mesh`, 0..100 (empty when there is no such mesh).
    const std::vector<float>& meshWeights(int mesh) const;
    // The pose: node transforms in the model's space, and the matrices that bring the rest
    // shape of skin `skin`'s vertices to where its joints now hold them (one per joint).
    const std::vector<glm::mat4>& nodeMatrices();
    const std::vector<glm::mat4>& jointMatrices(int skin);
    // Back to the model's rest pose and default weights.
    void ResetPose();

    // anim::ClipSource: the model's clips.
    anim::ClipPtr findClip(const std::string& name) const override;
    // AnimatedWeights: the exposed blend shapes.
    int animatedWeightCount() const override;
    void setAnimatedWeight(int index, float weight) override { SetBlendShapeWeight(index, weight); }
    // AnimatedNodes: the model's nodes by path.
    bool setAnimatedChannel(const anim::Channel& channel, const anim::ChannelValue& value) override;

    static DrawKind drawKind();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // Loads the model when `modelPath` changed (and sets the pose to its rest), and works out
    // the meshes drawn when `meshes` changed.
    bool resolve();
    void load();
    void updatePose();

    std::shared_ptr<const assets::Model> model_;
    std::string resolvedPath_, resolvedMesh_;
    std::vector<std::string> chosenMeshes_;
    bool meshesChosen_ = false;
    std::vector<bool> drawnMeshes_;
    bool hasResolved_ = false;
    int weightMesh_ = -1;
    std::unordered_map<std::string, int> nodeByPath_;
    std::vector<assets::NodeTransform> local_;
    std::vector<std::vector<float>> weights_;  // per mesh
    std::vector<glm::mat4> localMatrices_, global_;
    std::vector<std::vector<glm::mat4>> joints_;  // per skin
    bool poseDirty_ = true;
    RenderSlot drawn_;
};

}  // namespace qv
