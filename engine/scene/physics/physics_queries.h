// Physics queries as components ask them: rays and lines against the colliders of the loaded
// scenes, with a reach and a layer mask, answering where, which surface, which collider and
// which object; and layer numbers and masks by name.
//
//   const int kaaba = 1 << LayerMask::NameToLayer("Kabba");
//   RaycastHit hit;
//   if (Physics::Raycast(camera.position(), camera.right(), hit, 0.4f, kaaba))
//       camera.setPosition(hit.point + hit.normal * 0.2f);
//
// Trigger volumes are skipped unless QueryTriggerInteraction::Collide is asked for, and a ray
// that starts inside a collider does not hit that one. Layer masks are bit masks over layer
// numbers; -1 (AllLayers) is every layer, and the default skips the "Ignore Raycast" layer.
#pragma once

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/physics/collider.h"

namespace qv {

class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // of the surface hit, facing the ray
    float distance = 0.0f;
    Ref<Collider> collider;

    // The hit collider's object's transform, and its rigid body; null when none.
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest collider along the ray within `maxDistance`.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // The first collider on the straight line from `start` to `end`.
    static bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Linecast(Vec3 start, Vec3 end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    static Vec3 gravity();
    static void setGravity(Vec3 gravity);
};

class LayerMask {
public:
    // The layer's number, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" when the number has none.
    static std::string LayerToName(int layer);
    // The mask of the named layers; names that are no layer add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace qv
