// What the crowd's tests share: the bare ring round a block, the Haram as the gameplay scene has
// it with its navigation mesh, and the measures the tests take of a crowd (the worst overlap of
// two walkers, how far into an obstacle anyone stands).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/crowd/crowd.h"
#include "engine/crowd/nav_mesh.h"

namespace qv::crowdtest {

// Walkers on a ring round a bare 11 x 13 m block: no Hijr Ismail, no Maqam, no gates (nobody
// comes or goes).
inline crowd::CrowdConfig bareRing(int count, float inner, float outer) {
    crowd::CrowdConfig c;
    c.count = count;
    c.seed = 11;
    c.bands = {{inner, outer, 1}};
    c.layout.kaabaHalfSize = {5.5f, 6.5f};
    c.layout.hijrOuter = 0;
    c.layout.maqamRadius = 0;
    c.layout.gates.clear();
    return c;
}

inline std::shared_ptr<const crowd::NavMesh> makkaMesh() {
    std::string error;
    return crowd::NavMesh::load(std::string(QV_SOURCE_DIR) + "/data/navmesh/makka.nav", error);
}

// The most that any two walkers overlap (0 when none do), found through a hash of 1 m cells.
inline float worstOverlap(std::span<const glm::vec2> p, float radius) {
    std::unordered_multimap<int64_t, std::size_t> cells;
    auto key = [](int x, int y) { return (int64_t(x) << 32) ^ uint32_t(y); };
    for (std::size_t i = 0; i < p.size(); ++i) cells.emplace(key(int(std::floor(p[i].x)), int(std::floor(p[i].y))), i);
    float worst = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int x = int(std::floor(p[i].x)), y = int(std::floor(p[i].y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                auto [b, e] = cells.equal_range(key(x + dx, y + dy));
                for (auto it = b; it != e; ++it)
                    if (it->second > i) worst = std::max(worst, 2 * radius - glm::length(p[i] - p[it->second]));
            }
    }
    return worst;
}

// How deep the deepest walker's body reaches into any of the obstacles (0 when none does).
inline float deepestInObstacle(std::span<const glm::vec2> p, float radius,
                               const std::vector<crowd::Obstacle>& obstacles) {
    float deepest = 0;
    for (glm::vec2 q : p)
        for (const crowd::Obstacle& o : obstacles) deepest = std::max(deepest, radius - o.distance(q));
    return deepest;
}

}  // namespace qv::crowdtest
