// Built-in meshes. The round ones are one outline turned around the Y axis (revolve): a
// half-circle makes the sphere, two quarter-circles apart make the capsule, a straight edge
// makes the cylinder's side. Hard edges (box faces, cylinder caps) get their own vertices so
// that each face keeps its own normal.
#include "engine/assets/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::assets {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One point of an outline in the XY half-plane (x >= 0): its distance from the axis, its
// height, and its outward normal in that plane.
struct OutlinePoint {
    float radius;
    float y;
    Vec2 normal;
};

Vec3 around(float radius, float y, float angle) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Turns `outline` (bottom to top) around +Y in `segments` steps. A point on the axis (radius 0,
// a pole) becomes one vertex and its neighbours a fan, so no triangle collapses to a line.
void revolve(Mesh& mesh, const std::vector<OutlinePoint>& outline, int segments) {
    MeshWriter w(mesh);
    const auto n = static_cast<std::uint32_t>(segments);
    std::vector<std::uint32_t> firstOfRing;
    std::vector<bool> pole;
    for (const OutlinePoint& p : outline) {
        firstOfRing.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
        pole.push_back(p.radius <= 0.0f);
        const std::uint32_t count = pole.back() ? 1 : n;
        for (std::uint32_t j = 0; j < count; ++j) {
            const float angle = 2.0f * kPi * float(j) / float(segments);
            w.vertex(around(p.radius, p.y, angle), glm::normalize(around(p.normal.x, p.normal.y, angle)));
        }
    }
    auto at = [&](std::size_t ring, std::uint32_t j) {
        return pole[ring] ? firstOfRing[ring] : firstOfRing[ring] + j % n;
    };
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        for (std::uint32_t j = 0; j < n; ++j) {
            // a, b on the lower ring, c, d above them; the angle grows from +X towards +Z.
            const std::uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            if (!pole[i]) w.triangle(a, c, b);
            if (!pole[i + 1]) w.triangle(b, c, d);
        }
    }
}

// A flat round end at height y facing up or down.
void disc(Mesh& mesh, float radius, float y, bool up, int segments) {
    MeshWriter w(mesh);
    const Vec3 normal = up ? kUp : -kUp;
    const std::uint32_t centre = w.vertex({0, y, 0}, normal);
    const std::uint32_t first = centre + 1;
    for (int j = 0; j < segments; ++j) w.vertex(around(radius, y, 2.0f * kPi * float(j) / float(segments)), normal);
    const auto n = static_cast<std::uint32_t>(segments);
    for (std::uint32_t j = 0; j < n; ++j) {
        const std::uint32_t p = first + j, q = first + (j + 1) % n;
        if (up)
            w.triangle(centre, q, p);
        else
            w.triangle(centre, p, q);
    }
}

// A quarter of a circle of `radius` about height `centreY`, from angle `from` to `to` (radians,
// 0 is level, +pi/2 straight up), in `steps` steps, both ends included.
void arc(std::vector<OutlinePoint>& out, float radius, float centreY, float from, float to, int steps) {
    for (int k = 0; k <= steps; ++k) {
        const float phi = from + (to - from) * float(k) / float(steps);
        // The ends of a half-circle lie on the axis exactly; cos(pi/2) is not quite 0.
        const bool onAxis = std::abs(std::abs(phi) - kPi / 2) < 1e-6f;
        const float r = onAxis ? 0.0f : radius * std::cos(phi);
        out.push_back({r, centreY + radius * std::sin(phi), {onAxis ? 0.0f : std::cos(phi), std::sin(phi)}});
    }
}

Mesh named(PrimitiveType type, Mesh mesh) {
    mesh.name = primitiveName(type);
    mesh.updateBounds();
    return mesh;
}

}  // namespace

const char* primitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Capsule:
            return "Capsule";
    }
    return "?";
}

Mesh buildBox() {
    Mesh mesh;
    MeshWriter w(mesh);
    const Vec3 x = kRight * 0.5f, y = kUp * 0.5f, z = kForward * 0.5f;
    // Each face: centre, then u and v chosen so that cross(u, v) points out of the box.
    w.quad(x, y, z);
    w.quad(-x, z, y);
    w.quad(y, z, x);
    w.quad(-y, x, z);
    w.quad(z, x, y);
    w.quad(-z, y, x);
    return named(PrimitiveType::Box, std::move(mesh));
}

Mesh buildPlane() {
    Mesh mesh;
    MeshWriter(mesh).quad({0, 0, 0}, kForward * 0.5f, kRight * 0.5f);
    return named(PrimitiveType::Plane, std::move(mesh));
}

Mesh buildCylinder(int segments) {
    segments = std::max(segments, 3);
    Mesh mesh;
    revolve(mesh, {{0.5f, -0.5f, {1, 0}}, {0.5f, 0.5f, {1, 0}}}, segments);
    disc(mesh, 0.5f, 0.5f, true, segments);
    disc(mesh, 0.5f, -0.5f, false, segments);
    return named(PrimitiveType::Cylinder, std::move(mesh));
}

Mesh buildSphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<OutlinePoint> outline;
    arc(outline, 0.5f, 0.0f, -kPi / 2, kPi / 2, rings);
    Mesh mesh;
    revolve(mesh, outline, segments);
    return named(PrimitiveType::Sphere, std::move(mesh));
}

Mesh buildCapsule(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Radius 0.25 ends on a straight part 0.5 long: 1 tall in all.
    std::vector<OutlinePoint> outline;
    arc(outline, 0.25f, -0.25f, -kPi / 2, 0.0f, rings);
    arc(outline, 0.25f, 0.25f, 0.0f, kPi / 2, rings);
    Mesh mesh;
    revolve(mesh, outline, segments);
    return named(PrimitiveType::Capsule, std::move(mesh));
}

Mesh buildPrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return buildBox();
        case PrimitiveType::Cylinder:
            return buildCylinder();
        case PrimitiveType::Sphere:
            return buildSphere();
        case PrimitiveType::Plane:
            return buildPlane();
        case PrimitiveType::Capsule:
            return buildCapsule();
    }
    return buildBox();
}

}  // namespace qv::assets
