// Inside the physics world: the Bullet objects behind each collider and body, and the record
// every Bullet object carries back to its slot. Private to engine/physics (its sources include
// it; nothing else can, since Bullet's headers are not on anyone else's include path).
//
// How colliders map onto Bullet:
//   - a collider without a body is a btCollisionObject of its own;
//   - a solid collider of a body is a child of the body's compound shape (the shape's user index
//     is the collider's slot), so that one rigid body moves all of them;
//   - a trigger volume of a body stays an object of its own that follows the body each step.
// Collision groups keep Bullet from pairing what can never matter (fixed geometry with itself,
// volumes with fixed geometry); layers are the engine's and only filter queries.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/trigger_pairs.h"

namespace qv::physics {

inline btVector3 toBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
// A rotation that is not one (all zero, as `Quat{}` is, or not a number) is no rotation.
inline btQuaternion toBt(Quat q) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(n > 1e-12f) || !std::isfinite(n)) return btQuaternion(0, 0, 0, 1);
    const float k = 1.0f / std::sqrt(n);
    return btQuaternion(q.x * k, q.y * k, q.z * k, q.w * k);
}
inline Vec3 fromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat fromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(Vec3 p, Quat q) {
    return btTransform(toBt(q), toBt(p));
}

enum Group : int {
    kGroupFixed = 1 << 0,
    kGroupMoving = 1 << 1,
    kGroupBody = 1 << 2,
    kGroupTrigger = 1 << 3,
};

// What each group is paired with by the broadphase. Fixed geometry meets only bodies; moving
// colliders (characters) sweep through the world by queries and need pairs only with volumes
// and bodies; volumes notice what moves.
inline int maskOf(int group) {
    switch (group) {
        case kGroupFixed:
            return kGroupBody;
        case kGroupMoving:
            return kGroupTrigger | kGroupBody;
        case kGroupTrigger:
            return kGroupMoving | kGroupBody;
        default:
            return kGroupFixed | kGroupMoving | kGroupBody | kGroupTrigger;
    }
}

// What a Bullet object stands for; its user pointer points here.
struct Record {
    enum class Kind { Collider, Body } kind = Kind::Collider;
    std::uint32_t slot = 0;
    int layer = 0;
    bool trigger = false;
};

struct ColliderSlot {
    std::uint32_t generation = 0;
    bool live = false;
    ColliderDef def;  // shape, layer, volume flag, user data; pose as last set
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // null while a solid part of a body
    Record record;
    std::shared_ptr<const TriangleMesh> mesh;  // keeps the shared mesh entry in use
};

struct BodySlot {
    std::uint32_t generation = 0;
    bool live = false;
    BodyDef def;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    Record record;
    std::vector<std::uint32_t> triggers;  // volumes that follow the body
    bool moved = false;
};

// One Bullet mesh per model, shared by every collider made from it.
struct MeshEntry {
    std::shared_ptr<const TriangleMesh> source;
    std::vector<int> indices;
    std::vector<btScalar> vertices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    int users = 0;
};

// A free slot (reused, or a new one), live, with the next generation of its index.
template <class Slot>
std::uint32_t allocate(std::vector<std::unique_ptr<Slot>>& slots, std::vector<std::uint32_t>& free) {
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back(std::make_unique<Slot>());
    }
    Slot& s = *slots[index];
    const std::uint32_t generation = s.generation + 1;
    s = Slot{};
    s.generation = generation == 0 ? 1 : generation;
    s.live = true;
    return index;
}

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::unordered_map<const TriangleMesh*, MeshEntry> meshes;
    std::size_t liveColliders = 0;

    TriggerPairs pairs;
    std::vector<TriggerEvent> events;

    Impl();

    ColliderSlot* collider(ColliderId id) const;
    BodySlot* body(BodyId id) const;
    ColliderId idOf(std::uint32_t slot) const { return {slot, colliders[slot]->generation}; }
    static const Record* recordOf(const btCollisionObject* o) {
        return static_cast<const Record*>(o->getUserPointer());
    }
    // The collider a Bullet object (and, for a body, the child shape `childIndex`) stands for.
    ColliderId colliderAt(const btCollisionObject* o, int childIndex) const;

    // Shapes (bullet_shapes.cpp).
    std::unique_ptr<btCollisionShape> makeShape(const ShapeDef& def, std::shared_ptr<const TriangleMesh>& meshUse,
                                                std::string& error);
    void releaseMesh(const std::shared_ptr<const TriangleMesh>& mesh);
    static std::unique_ptr<btConvexShape> makeConvex(const ShapeDef& def);

    // Bullet objects in and out of the world.
    void addStandalone(ColliderSlot& c, const btTransform& pose);
    void removeStandalone(ColliderSlot& c);
    void addToBody(ColliderSlot& c, BodySlot& b, const btTransform& local);
    void removeFromBody(ColliderSlot& c, BodySlot& b);
    void updateMass(BodySlot& b);
    void followBodies();
    btTransform worldPose(const ColliderSlot& c) const;

    // Queries (physics_queries.cpp).
    bool passes(const QueryFilter& f, const btCollisionObject* o) const;
};

}  // namespace qv::physics
