// Mesh: bounds and the small writer that built-in shapes and the OBJ reader share.
#include "engine/assets/mesh.h"

#include <cassert>

namespace qv::assets {

void Bounds::include(Vec3 p) {
    if (empty()) {
        min = max = p;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Mesh::updateBounds() {
    bounds = Bounds{};
    for (const MeshVertex& v : vertices) bounds.include(v.position);
}

std::uint32_t MeshWriter::vertex(Vec3 position, Vec3 normal) {
    mesh_.vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshWriter::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    assert(a < mesh_.vertices.size() && b < mesh_.vertices.size() && c < mesh_.vertices.size());
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshWriter::quad(Vec3 center, Vec3 u, Vec3 v) {
    const Vec3 n = glm::normalize(glm::cross(u, v));
    // Corners go -u-v, +u-v, +u+v, -u+v: both halves then have cross(b - a, c - a) along n.
    const std::uint32_t p0 = vertex(center - u - v, n);
    const std::uint32_t p1 = vertex(center + u - v, n);
    const std::uint32_t p2 = vertex(center + u + v, n);
    const std::uint32_t p3 = vertex(center - u + v, n);
    triangle(p0, p1, p2);
    triangle(p0, p2, p3);
}

}  // namespace qv::assets
