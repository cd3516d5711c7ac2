// Vertex clustering: one pass to give each vertex its cell's first vertex, one to rebuild the
// triangles over those, each triangle kept once and only when its three corners stay apart.
#include "engine/assets/model_lod.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace qv::assets {
namespace {

std::uint64_t cellOf(Vec3 p, float cell) {
    auto axis = [cell](float v) { return std::uint64_t(std::int64_t(std::floor(v / cell)) + (1 << 20)) & 0x1fffff; };
    return axis(p.x) << 42 | axis(p.y) << 21 | axis(p.z);
}

}  // namespace

ModelPrimitive coarsened(const ModelPrimitive& p, float cell) {
    ModelPrimitive out;
    out.material = p.material;
    out.targets.resize(p.targets.size());
    std::unordered_map<std::uint64_t, std::uint32_t> byCell;
    std::vector<std::uint32_t> kept(p.vertices.size());
    for (std::size_t v = 0; v < p.vertices.size(); ++v) {
        auto [it, fresh] = byCell.emplace(cellOf(p.vertices[v].position, cell), std::uint32_t(out.vertices.size()));
        kept[v] = it->second;
        if (!fresh) continue;
        out.vertices.push_back(p.vertices[v]);
        for (std::size_t t = 0; t < p.targets.size(); ++t) {
            out.targets[t].positions.push_back(p.targets[t].positions[v]);
            if (!p.targets[t].normals.empty()) out.targets[t].normals.push_back(p.targets[t].normals[v]);
        }
    }
    std::unordered_set<std::uint64_t> seen;
    for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        const std::uint32_t a = kept[p.indices[i]], b = kept[p.indices[i + 1]], c = kept[p.indices[i + 2]];
        if (a == b || b == c || a == c) continue;
        // The same corners in the same turn, whichever comes first, are one triangle.
        const std::uint32_t lo = std::min({a, b, c});
        const auto [x, y] = lo == a ? std::pair{b, c} : lo == b ? std::pair{c, a} : std::pair{a, b};
        // Exact while the corners are numbered below 2^21; past that no duplicates are dropped.
        const bool keyed = out.vertices.size() < (1u << 21);
        if (keyed && !seen.insert(std::uint64_t(lo) << 42 | std::uint64_t(x) << 21 | y).second) continue;
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    // Merging may open a closed surface (or close gaps of an open one): ask again.
    out.closed = isClosedSurface(out.indices);
    return out;
}

void makeCoarseMeshes(Model& model) {
    for (ModelMesh& mesh : model.meshes) {
        mesh.coarse.clear();
        bool any = false;
        for (const ModelPrimitive& p : mesh.primitives) {
            if (p.indices.size() / 3 > kCoarsenAbove) {
                mesh.coarse.push_back(coarsened(p, kCoarseCell));
                any = true;
            } else {
                mesh.coarse.push_back(p);
            }
        }
        if (!any) mesh.coarse.clear();
    }
}

}  // namespace qv::assets
