// The physics service's own plain types: generational ids, definition structs with defaults,
// query filters and results, and trigger events. Nothing of the scene and nothing of the
// physics library shows here, so that callers (the scene's physics components, tests,
// benchmarks) never see either. Leans on the engine's math types only.
//
//   physics::ColliderDef wall;
//   wall.shape = physics::ShapeDef::box({5, 2, 0.1f});
//   wall.position = {0, 2, 10};
//   physics::ColliderId id = world.createCollider(wall, error);
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace qv::physics {

// A slot index plus the generation the slot had when the id was handed out; generation 0 is
// "none". An id whose slot has been freed (and perhaps reused) no longer matches, so a stale id
// is harmless rather than pointing at a stranger.
template <class Tag>
struct Id {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const Id&) const = default;
};
using ColliderId = Id<struct ColliderTag>;
using BodyId = Id<struct BodyTag>;

inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Static geometry from a model: positions and three indices per triangle.
struct TriangleMesh {
    std::string name;  // for messages
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

enum class ShapeType { Box, Sphere, Capsule, Mesh };

// A shape in its own frame, centred on the origin. Sizes are final (scaled by the caller),
// except a mesh, which keeps its model and takes `scale`.
struct ShapeDef {
    ShapeType type = ShapeType::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};        // box
    float radius = 0.5f;                       // sphere, capsule
    float height = 2.0f;                       // capsule: from end to end, along its own Y
    std::shared_ptr<const TriangleMesh> mesh;  // mesh
    Vec3 scale{1, 1, 1};                       // mesh

    static ShapeDef box(Vec3 halfExtents) {
        ShapeDef d;
        d.halfExtents = halfExtents;
        return d;
    }
    static ShapeDef sphere(float radius) {
        ShapeDef d;
        d.type = ShapeType::Sphere;
        d.radius = radius;
        return d;
    }
    static ShapeDef capsule(float radius, float height) {
        ShapeDef d;
        d.type = ShapeType::Capsule;
        d.radius = radius;
        d.height = height;
        return d;
    }
    static ShapeDef fromMesh(std::shared_ptr<const TriangleMesh> mesh, Vec3 scale = {1, 1, 1}) {
        ShapeDef d;
        d.type = ShapeType::Mesh;
        d.mesh = std::move(mesh);
        d.scale = scale;
        return d;
    }
    bool operator==(const ShapeDef&) const = default;
};

// How a collider that belongs to no body is expected to move: fixed colliders may still be
// moved now and then (a door, a placed volume); moving ones are moved by their owner every step
// (a character) and are the ones that trigger volumes notice.
enum class Motion { Fixed, Moving };

struct ColliderDef {
    ShapeDef shape;
    // The shape's centre: in the world, or relative to `body` when that is set.
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    BodyId body;
    Motion motion = Motion::Fixed;
    int layer = 0;  // 0..31, for query masks
    // A trigger volume: nothing collides with it; it reports what moves in and out of it.
    bool isTrigger = false;
    std::uint64_t userData = 0;  // handed back in hits and events
};

struct BodyDef {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool isKinematic = false;  // moved only by setBodyPose, never by forces or gravity
    bool useGravity = true;
    bool freezeRotation = false;
    bool startAsleep = false;
    int layer = 0;
    std::uint64_t userData = 0;
};

enum class ForceMode {
    Force,           // newtons, over the step
    Acceleration,    // metres per second squared, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

// What a query looks at. Trigger volumes are skipped unless asked for.
struct QueryFilter {
    std::uint32_t layerMask = kAllLayers;
    bool hitTriggers = false;
    ColliderId ignore;  // one collider left out (a character's own)
};

struct Hit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};   // of the surface hit, towards the query
    float distance = 0.0f;  // along the query, from its start
    ColliderId collider;
    std::uint64_t userData = 0;
};

// A collider's overlap with another that a query shape (or a character) has to be pushed out of.
struct Penetration {
    Vec3 normal{0, 1, 0};  // the way out
    float depth = 0.0f;    // how far in, metres
    ColliderId collider;
};

enum class TriggerPhase { Enter, Stay, Leave };

struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    ColliderId trigger;  // the volume
    ColliderId other;    // what is (or was) inside it
    std::uint64_t triggerUserData = 0;
    std::uint64_t otherUserData = 0;
};

}  // namespace qv::physics
