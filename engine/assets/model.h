// A model read from a glTF 2.0 binary (.glb): its node tree, its meshes with their skin
// weights and blend shapes (morph targets), its materials and pictures, its skins and its
// animation clips, all as plain engine data: nothing of the file's library shows here.
//
// Everything is already in the scenes' convention (+Y up, +Z forward, +X right, clockwise
// corners seen from outside): the file's right-handed X is mirrored on reading, in positions,
// normals, blend-shape offsets, node rotations and bind matrices alike, so the pictures and the
// clips match the meshes that MeshRenderer draws. Blend-shape weights are on the 0-100 scale.
// No GL here: the drawing layer makes its own copies.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/assets/mesh.h"
#include "engine/core/math.h"

namespace qv::assets {

// Limits of what a model may hold. A skin of more joints is refused, not cut short: the
// figure would tear.
inline constexpr int kMaxModelJoints = 64;
inline constexpr int kMaxBlendShapes = 64;
inline constexpr int kMaxTextureSide = 4096;

struct ModelVertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
    // Up to four joints of the mesh's skin (indices into its joint list) and their weights,
    // which add up to 1; all zero weights for a mesh without a skin.
    std::array<std::uint16_t, 4> joints{0, 0, 0, 0};
    Vec4 weights{0, 0, 0, 0};
};

// One blend shape of a primitive: offsets from the rest shape at full weight, one per vertex
// (normals may be empty when the file gives none).
struct MorphTarget {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
};

struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, each below vertices.size()
    int material = -1;                   // -1: the renderer's own colour
    std::vector<MorphTarget> targets;    // as many as the mesh has blend shapes
    // Every edge is shared by two triangles that run it opposite ways: a closed surface, whose
    // back is never seen from outside, so it may be culled even where its material is drawn
    // from both sides.
    bool closed = false;
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
    // The blend shapes by number, with the names the authoring tool gave them ("" when none).
    std::vector<std::string> blendShapeNames;
    std::vector<float> defaultWeights;  // 0..100, one per blend shape
    // The same primitives made coarser, for a figure seen from afar (model_lod.h); empty when
    // the mesh is small enough as it is.
    std::vector<ModelPrimitive> coarse;
    int blendShapeCount() const { return int(blendShapeNames.size()); }
};

struct ModelMaterial {
    std::string name;
    // As shown, like the scenes' own colours (the file's linear factor encoded as sRGB).
    Color baseColor{1, 1, 1, 1};
    int texture = -1;  // into Model::textures; -1: none
    // Seen from both sides (cloth of one layer); otherwise its back is not drawn.
    bool doubleSided = false;
};

struct ModelTexture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, top row first
};

struct ModelNode {
    std::string name;
    // The names from the model's root down to this node, joined with '/': how clips name it
    // and how a figure's Animator reaches it.
    std::string path;
    int parent = -1;
    Vec3 translation{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    int mesh = -1;
    int skin = -1;
};

// A node's own transform, as a pose sets it.
struct NodeTransform {
    Vec3 translation{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    // A position, rotation or scale channel's value put in; false for a weight, which is not
    // the node's.
    bool set(anim::Property property, const anim::ChannelValue& value);
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;             // node indices
    std::vector<glm::mat4> inverseBind;  // one per joint
};

struct Model {
    std::string name;  // the path it was read from, for messages
    // Parents come before their children, so one pass in order composes the whole tree.
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelTexture> textures;
    std::vector<ModelSkin> skins;
    std::vector<anim::ClipPtr> clips;
    Bounds bounds;  // of the rest shape, in the model's space

    int findNode(const std::string& path) const;
    anim::ClipPtr findClip(const std::string& name) const;
    // Node transforms relative to the model's root, from the given local ones (one per node).
    void composeNodes(const std::vector<glm::mat4>& local, std::vector<glm::mat4>& global) const;
    static glm::mat4 localMatrix(Vec3 translation, Quat rotation, Vec3 scale);
    static glm::mat4 localMatrix(const NodeTransform& t) { return localMatrix(t.translation, t.rotation, t.scale); }
    // The matrices that bring the rest shape of skin `skin`'s vertices to where its joints are
    // held by the composed node transforms `global` (one per joint).
    void jointMatrices(int skin, const std::vector<glm::mat4>& global, std::vector<glm::mat4>& out) const;
    // What the model holds in memory, roughly: vertices, indices, offsets and pictures.
    std::size_t memoryBytes() const;
};

// Whether every edge of the triangles is shared by two of them that run it opposite ways.
bool isClosedSurface(const std::vector<std::uint32_t>& indices);

}  // namespace qv::assets
