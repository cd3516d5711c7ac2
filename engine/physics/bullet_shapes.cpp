// Shapes from their definitions: checked sizes, margins that fit small shapes, and one
// bounding-volume tree per model however many colliders are made from it.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"

namespace qv::physics {
namespace {

// Bullet rounds convex shapes by this much; a shape smaller than a few margins would lose its
// corners, so small shapes get a smaller one.
constexpr btScalar kMargin = 0.04f;

// Zero, negative, infinite and NaN values all fail.
bool positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}
bool positive(Vec3 v) {
    return positive(v.x) && positive(v.y) && positive(v.z);
}

std::string number(float v) {
    return std::to_string(v);
}

// Why a convex shape cannot be made, or "".
std::string convexProblem(const ShapeDef& def) {
    switch (def.type) {
        case ShapeType::Box:
            // The sizes are held as halves but reported whole: a half extent of -0.5 is shown as
            // -1.000000.
            if (!positive(def.halfExtents))
                return "a box needs a positive size, not " + number(def.halfExtents.x * 2) + " x " +
                       number(def.halfExtents.y * 2) + " x " + number(def.halfExtents.z * 2);
            return "";
        case ShapeType::Sphere:
            if (!positive(def.radius)) return "a sphere needs a positive radius, not " + number(def.radius);
            return "";
        case ShapeType::Capsule:
            if (!positive(def.radius)) return "a capsule needs a positive radius, not " + number(def.radius);
            // A height of 0 passes, because makeConvex then builds a capsule with no straight
            // part.
            if (!std::isfinite(def.height) || def.height < 0)
                return "a capsule needs a height of 0 or more, not " + number(def.height);
            return "";
        case ShapeType::Mesh:
            return "a mesh is not a convex shape";
    }
    return "unknown shape";
}

}  // namespace

// Returns null for a definition convexProblem refuses, without saying why; makeShape asks for the
// reason first.
std::unique_ptr<btConvexShape> PhysicsWorld::Impl::makeConvex(const ShapeDef& def) {
    if (!convexProblem(def).empty()) return nullptr;
    switch (def.type) {
        case ShapeType::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(def.halfExtents));
            const float smallest = std::min({def.halfExtents.x, def.halfExtents.y, def.halfExtents.z});
            // The full margin applies from a smallest half extent of 0.16 upward; at 0.1 it is
            // 0.025.
            box->setMargin(std::min(kMargin, smallest * 0.25f));
            return box;
        }
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(def.radius);
        // def.height runs from tip to tip: radius 0.3 and height 1.8 leave a straight part of 1.2.
        // A height below two radii leaves 0, which is a sphere.
        case ShapeType::Capsule:
            // Bullet's height is the straight part between the two half spheres.
            return std::make_unique<btCapsuleShape>(def.radius, std::max(def.height - 2 * def.radius, 0.0f));
        case ShapeType::Mesh:
            break;
    }
    return nullptr;
}

// Returns null with `error` set on refusal. A mesh shape also sets meshUse and counts as one user
// of the shared entry, so the caller must pass meshUse to releaseMesh once, after destroying the
// shape. Convex shapes leave meshUse alone.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::makeShape(const ShapeDef& def,
                                                                std::shared_ptr<const TriangleMesh>& meshUse,
                                                                std::string& error) {
    if (def.type != ShapeType::Mesh) {
        error = convexProblem(def);
        if (!error.empty()) return nullptr;
        return makeConvex(def);
    }
    const TriangleMesh* m = def.mesh.get();
    if (!m || m->indices.size() < 3) {
        error = "the mesh " + (m ? "'" + m->name + "' " : std::string()) + "has no triangles";
        return nullptr;
    }
    if (m->indices.size() % 3 != 0) {
        error = "the mesh '" + m->name + "' has " + std::to_string(m->indices.size()) +
                " triangle corners, which is not a multiple of 3";
        return nullptr;
    }
    // Bullet follows these indices unchecked while building its tree, so one out of range would
    // read past the vertices.
    for (std::uint32_t i : m->indices)
        if (i >= m->vertices.size()) {
            error = "the mesh '" + m->name + "' names corner " + std::to_string(i) + " of " +
                    std::to_string(m->vertices.size());
            return nullptr;
        }
    // The absolute values let a mirroring scale such as (-1, 1, 1) through, while a zero or NaN on
    // one axis is refused.
    if (!positive(Vec3(std::abs(def.scale.x), std::abs(def.scale.y), std::abs(def.scale.z)))) {
        error = "the mesh '" + m->name + "' cannot be scaled to nothing";
        return nullptr;
    }
    // Looked up only after the checks, since this inserts an entry when there is none and a
    // refusal must not leave an empty one behind.
    MeshEntry& e = meshes[m];
    if (!e.shape) {
        // Holding the model keeps its address, which is the map's key, from being reused by
        // another model.
        e.source = def.mesh;
        e.indices.assign(m->indices.begin(), m->indices.end());
        e.vertices.reserve(m->vertices.size() * 3);
        for (Vec3 v : m->vertices) e.vertices.insert(e.vertices.end(), {v.x, v.y, v.z});
        // Bullet keeps pointers into these two vectors rather than copies, so they must not change
        // or move while the shape exists. 36 indices make 12 triangles, each three ints apart from
        // the next.
        e.array = std::make_unique<btTriangleIndexVertexArray>(int(e.indices.size() / 3), e.indices.data(),
                                                               int(3 * sizeof(int)), int(m->vertices.size()),
                                                               e.vertices.data(), int(3 * sizeof(btScalar)));
        // Builds the tree, the costly step; later colliders of the same model skip this block.
        e.shape = std::make_unique<btBvhTriangleMeshShape>(e.array.get(), true);
    }
    ++e.users;
    meshUse = def.mesh;
    // Only a thin wrapper with its own scale: it points at the shared tree without owning it, so
    // it must be gone before the last user is released.
    return std::make_unique<btScaledBvhTriangleMeshShape>(e.shape.get(), toBt(def.scale));
}

// Gives back one use taken by makeShape; a null mesh, as convex shapes have, is ignored. The last
// release erases the entry, whose members are destroyed in reverse order: the shape before the
// array and vectors it reads.
void PhysicsWorld::Impl::releaseMesh(const std::shared_ptr<const TriangleMesh>& mesh) {
    if (!mesh) return;
    auto it = meshes.find(mesh.get());
    if (it != meshes.end() && --it->second.users <= 0) meshes.erase(it);
}

}  // namespace qv::physics
