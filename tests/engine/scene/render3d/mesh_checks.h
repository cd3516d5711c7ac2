// Checks that every mesh must pass, whatever made it: indices in range, unit normals, corners
// that run the scenes' way round (cross(b - a, c - a) along the outward normal), and for closed
// shapes no hole: each edge is met once from each side.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/assets/mesh.h"

namespace qv::render::test {

inline Vec3 corner(const assets::Mesh& m, std::size_t t, int k) {
    return m.vertices[m.indices[t * 3 + k]].position;
}

inline Vec3 faceCross(const assets::Mesh& m, std::size_t t) {
    const Vec3 a = corner(m, t, 0), b = corner(m, t, 1), c = corner(m, t, 2);
    return glm::cross(b - a, c - a);
}

inline void expectWellFormed(const assets::Mesh& m) {
    ASSERT_FALSE(m.indices.empty()) << m.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << m.name;
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << m.name;
    for (const assets::MeshVertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << m.name;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) ASSERT_GT(glm::length(faceCross(m, t)), 1e-7f) << m.name;
}

// For a convex shape around `centre`: every triangle faces away from it, and its corners'
// normals agree with the way it faces.
inline void expectFacesOutward(const assets::Mesh& m, Vec3 centre) {
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const Vec3 n = faceCross(m, t);
        const Vec3 mid = (corner(m, t, 0) + corner(m, t, 1) + corner(m, t, 2)) / 3.0f;
        ASSERT_GT(glm::dot(n, mid - centre), 0.0f) << m.name << " triangle " << t;
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(glm::dot(n, m.vertices[m.indices[t * 3 + k]].normal), 0.0f) << m.name << " triangle " << t;
    }
}

// Every edge (by position, so that hard edges with split vertices count as one) is used once
// in each direction: no hole, no flipped neighbour.
inline void expectClosed(const assets::Mesh& m) {
    using Key = std::tuple<long, long, long>;
    auto key = [](Vec3 p) { return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; };
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < m.triangleCount(); ++t)
        for (int k = 0; k < 3; ++k) ++edges[{key(corner(m, t, k)), key(corner(m, t, (k + 1) % 3))}];
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 1) << m.name << ": an edge is used twice the same way";
        ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << m.name << ": an edge borders a hole";
    }
}

inline void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace qv::render::test
