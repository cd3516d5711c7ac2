// A model copied to the GPU for the skinned-mesh drawer: per primitive (and per coarse one) a
// vertex array (position,
// normal, texture coordinates, four joint numbers and their weights), its index buffer and, when
// it has blend shapes, a float texture of their offsets; per picture a texture with mipmaps.
// Made from an assets::Model (model.h) and never changed. Needs the GL context current while it
// lives and dies.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/assets/model.h"

namespace qv::render {

// A figure shorter than this on screen is drawn from its coarse meshes: their cells are then
// four pixels or less.
inline constexpr float kCoarseBelowPixels = 180.0f;

class GpuModel {
public:
    explicit GpuModel(const assets::Model& model);
    ~GpuModel();
    GpuModel(const GpuModel&) = delete;
    GpuModel& operator=(const GpuModel&) = delete;

    struct Primitive {
        unsigned int vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        unsigned int morphs = 0;  // 0: no blend shapes (or too many offsets for one texture)
        int indexCount = 0;
        int vertexCount = 0;
        void draw() const;
    };
    // By mesh, then by primitive, as in the model; `coarse` the mesh's coarse primitives (the
    // fine ones again when it has none).
    const std::vector<Primitive>& primitives(std::size_t mesh, bool coarse) const {
        return coarse && !coarse_[mesh].empty() ? coarse_[mesh] : meshes_[mesh];
    }
    // The texture of picture `index`, or 0.
    unsigned int texture(int index) const;
    // The assets' primitives that primitives(mesh, coarse) copies.
    static const std::vector<assets::ModelPrimitive>& source(const assets::ModelMesh& mesh, bool coarse) {
        return coarse && !mesh.coarse.empty() ? mesh.coarse : mesh.primitives;
    }
    // Whether primitive `p` of `model` shows both its sides (a cloth of one layer, open).
    static bool bothSides(const assets::Model& model, const assets::ModelPrimitive& p) {
        return p.material >= 0 && model.materials[std::size_t(p.material)].doubleSided && !p.closed;
    }
    // GPU memory held, roughly.
    std::size_t bytes() const { return bytes_; }

private:
    Primitive upload(const assets::ModelPrimitive& p);

    std::vector<std::vector<Primitive>> meshes_, coarse_;
    std::vector<unsigned int> textures_;
    std::size_t bytes_ = 0;
};

}  // namespace qv::render
