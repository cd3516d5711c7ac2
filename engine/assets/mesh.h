// A triangle mesh in memory: positions with normals, and triangles as index triples. Built-in
// meshes (mesh_builder.h) and loaded ones (obj_loader.h) both produce it; the GPU copy is made
// from it by gpu_mesh.h. No GL here, so geometry is checked by plain unit tests.
//
// Winding: seen from outside, a triangle's corners run clockwise (the left-handed convention of
// the scenes: +Y up, +Z forward, +X right). In numbers, cross(b - a, c - a) points the same way as
// the outward normal; the renderer culls the other side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace qv::assets {

struct MeshVertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};  // unit length
};

// An axis-aligned box; empty (min above max) when the mesh has no vertices.
struct Bounds {
    Vec3 min{1, 1, 1};
    Vec3 max{-1, -1, -1};

    bool empty() const { return min.x > max.x; }
    Vec3 size() const { return empty() ? Vec3(0) : max - min; }
    Vec3 center() const { return empty() ? Vec3(0) : (min + max) * 0.5f; }
    void include(Vec3 p);
};

struct Mesh {
    std::string name;  // "Box", or the path a mesh was loaded from, for messages
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    Bounds bounds;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Recomputes `bounds` from the vertices.
    void updateBounds();
};

// Adds geometry to a mesh, keeping indices relative to what the mesh already holds.
class MeshWriter {
public:
    explicit MeshWriter(Mesh& mesh) : mesh_(mesh) {}

    std::uint32_t vertex(Vec3 position, Vec3 normal);
    // A triangle in the mesh's winding (see above).
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A flat quad centred on `center` spanning +-u and +-v; it faces cross(u, v).
    void quad(Vec3 center, Vec3 u, Vec3 v);

private:
    Mesh& mesh_;
};

}  // namespace qv::assets
