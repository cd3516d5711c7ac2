// A mesh copied to the GPU: one vertex array with its vertex and index buffers, made from a
// Mesh (mesh.h) and drawn with one call. Needs the GL context current while it lives and dies.
// Vertex layout: location 0 position, location 1 normal, both three floats.
#pragma once

#include "engine/assets/mesh.h"

namespace qv::render {

class GpuMesh {
public:
    explicit GpuMesh(const assets::Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // One glDrawElements of all the mesh's triangles.
    void draw() const;

private:
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    int indexCount_ = 0;
};

}  // namespace qv::render
