// The crowd's figures: lathed bodies and small round heads, a few dozen vertices each, since a
// few thousand of them are drawn every frame on a phone's GPU.
#include "engine/render/crowd_figures.h"

#include <cmath>

namespace qv::render {
namespace {

constexpr int kSides = 6;

struct Ring {
    float y;
    float halfWidth;  // across the shoulders (x)
    float halfDepth;  // front to back (z)
};

class Builder {
public:
    explicit Builder(FigureGeometry& g) : g_(g) {}

    std::uint32_t vertex(Vec3 p, Vec3 n, FigurePaint paint) {
        g_.vertices.push_back({p, glm::normalize(n), float(int(paint))});
        return std::uint32_t(g_.vertices.size() - 1);
    }

    // Puts the corners in the mesh's winding whatever order they come in: cross(b - a, c - a)
    // along the outward normal (the corners' normals tell which way is out).
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const FigureVertex& va = g_.vertices[a];
        const FigureVertex& vb = g_.vertices[b];
        const FigureVertex& vc = g_.vertices[c];
        const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
        g_.indices.insert(g_.indices.end(), {a, b, c});
    }

    // A body turned around Y through `rings`, bottom to top, closed at the top.
    void lathe(const Ring* rings, int count, FigurePaint paint) {
        const std::uint32_t first = std::uint32_t(g_.vertices.size());
        for (int r = 0; r < count; ++r) {
            const Ring& ring = rings[r];
            // The slope of the side tilts the normal up or down.
            const Ring& below = rings[r > 0 ? r - 1 : r];
            const Ring& above = rings[r + 1 < count ? r + 1 : r];
            const float dy = std::max(above.y - below.y, 1e-3f);
            const float slope = (below.halfWidth - above.halfWidth) / dy;
            for (int s = 0; s < kSides; ++s) {
                const float a = 2.0f * glm::pi<float>() * float(s) / float(kSides);
                const Vec3 p(std::cos(a) * ring.halfWidth, ring.y, std::sin(a) * ring.halfDepth);
                const Vec3 n(std::cos(a) / std::max(ring.halfWidth, 1e-3f), slope * 4.0f,
                             std::sin(a) / std::max(ring.halfDepth, 1e-3f));
                vertex(p, n, paint);
            }
        }
        for (int r = 0; r + 1 < count; ++r) {
            for (int s = 0; s < kSides; ++s) {
                const std::uint32_t a = first + std::uint32_t(r * kSides + s);
                const std::uint32_t b = first + std::uint32_t(r * kSides + (s + 1) % kSides);
                triangle(a, b, a + kSides);
                triangle(b, b + kSides, a + kSides);
            }
        }
        const Ring& top = rings[count - 1];
        const std::uint32_t cap = vertex({0, top.y + 0.02f, 0}, {0, 1, 0}, paint);
        const std::uint32_t ring = first + std::uint32_t((count - 1) * kSides);
        for (int s = 0; s < kSides; ++s) triangle(ring + std::uint32_t(s), ring + std::uint32_t((s + 1) % kSides), cap);
    }

    // A round head of `radius` at `center`: two rings between the poles.
    void head(Vec3 center, float radius, FigurePaint paint) {
        const std::uint32_t bottom = vertex(center - Vec3(0, radius, 0), {0, -1, 0}, paint);
        const std::uint32_t ring0 = std::uint32_t(g_.vertices.size());
        for (int r = 0; r < 2; ++r) {
            const float lat = (r == 0 ? -0.35f : 0.35f) * glm::pi<float>() * 0.5f * 1.6f;
            for (int s = 0; s < kSides; ++s) {
                const float a = 2.0f * glm::pi<float>() * float(s) / float(kSides);
                const Vec3 n(std::cos(a) * std::cos(lat), std::sin(lat), std::sin(a) * std::cos(lat));
                vertex(center + n * radius, n, paint);
            }
        }
        const std::uint32_t top = vertex(center + Vec3(0, radius, 0), {0, 1, 0}, paint);
        for (int s = 0; s < kSides; ++s) {
            const std::uint32_t a = ring0 + std::uint32_t(s);
            const std::uint32_t b = ring0 + std::uint32_t((s + 1) % kSides);
            triangle(bottom, a, b);
            triangle(a, b, a + kSides);
            triangle(b, b + kSides, a + kSides);
            triangle(a + kSides, b + kSides, top);
        }
    }

    // A flat patch facing `normal` (the face under a head covering).
    void patch(Vec3 center, Vec3 u, Vec3 v, Vec3 normal, FigurePaint paint) {
        const std::uint32_t a = vertex(center - u - v, normal, paint);
        const std::uint32_t b = vertex(center + u - v, normal, paint);
        const std::uint32_t c = vertex(center + u + v, normal, paint);
        const std::uint32_t d = vertex(center - u + v, normal, paint);
        triangle(a, b, c);
        triangle(a, c, d);
    }

private:
    FigureGeometry& g_;
};

}  // namespace

FigureGeometry buildSimpleMan() {
    FigureGeometry g;
    Builder b(g);
    // Legs and the lower wrap, the upper wrap to the shoulders.
    const Ring body[] = {{0.0f, 0.13f, 0.10f}, {0.85f, 0.19f, 0.13f}, {1.30f, 0.23f, 0.14f}, {1.46f, 0.12f, 0.09f}};
    b.lathe(body, 4, FigurePaint::Garment);
    b.head({0, 1.60f, 0.01f}, 0.11f, FigurePaint::Skin);
    return g;
}

FigureGeometry buildSimpleWoman() {
    FigureGeometry g;
    Builder b(g);
    // The abaya falls wide to the ground; the head covering is the abaya's colour too.
    const Ring body[] = {{0.0f, 0.22f, 0.17f}, {0.80f, 0.19f, 0.14f}, {1.24f, 0.21f, 0.13f}, {1.38f, 0.11f, 0.09f}};
    b.lathe(body, 4, FigurePaint::Garment);
    b.head({0, 1.52f, 0.0f}, 0.125f, FigurePaint::Garment);
    b.patch({0, 1.51f, 0.118f}, {0.05f, 0, 0}, {0, 0.055f, 0}, {0, 0, 1}, FigurePaint::Skin);
    return g;
}

void farFigureIndices(std::size_t agents, std::vector<std::uint32_t>& out) {
    // Bottom to top: the body between feet and shoulders, the neck, the head's point.
    static constexpr std::uint32_t kTriangles[] = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5, 4, 6, 5};
    out.clear();
    out.reserve(agents * std::size(kTriangles));
    for (std::size_t k = 0; k < agents; ++k)
        for (std::uint32_t corner : kTriangles) out.push_back(std::uint32_t(k * kFarCorners) + corner);
}

}  // namespace qv::render
