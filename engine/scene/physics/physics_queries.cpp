// Physics and LayerMask: the scene's face of the service's queries and of the layer table.
#include "engine/scene/physics/physics_queries.h"

#include "engine/assets/layers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics/physics_scene.h"
#include "engine/scene/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace qv {
namespace {

physics::QueryFilter filterOf(int layerMask, QueryTriggerInteraction triggers) {
    physics::QueryFilter f;
    // The cast keeps the bits, so a mask of -1 becomes 0xFFFFFFFF and selects all 32 layers.
    f.layerMask = static_cast<std::uint32_t>(layerMask);
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide;
    return f;
}

RaycastHit toHit(const physics::Hit& h) {
    RaycastHit r;
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.distance;
    // This may come out null, which is why both ray queries test the collider before they report a
    // hit.
    r.collider = PhysicsScene::colliderOf(h.userData);
    return r;
}

}  // namespace

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Without a current world that has physics the ray hits nothing, and `hit` keeps what the
    // caller had in it.
    if (!World::hasCurrent() || !World::current().hasPhysics()) return false;
    physics::Hit h;
    if (!World::current().physics().world().raycast(origin, direction, maxDistance, filterOf(layerMask, triggers), h))
        return false;
    // Every collider in the service belongs to a live component, so the hit names one.
    hit = toHit(h);
    return bool(hit.collider);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit unused;
    // The full query still runs; only its details are dropped.
    return Raycast(origin, direction, unused, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    if (!World::hasCurrent() || !World::current().hasPhysics()) return out;
    for (const physics::Hit& h :
         World::current().physics().world().raycastAll(origin, direction, maxDistance, filterOf(layerMask, triggers)))
        if (RaycastHit r = toHit(h); r.collider) out.push_back(r);
    return out;
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction triggers) {
    const float length = glm::length(end - start);
    // Written as a negation so that a NaN length is turned away along with two equal points, which
    // give no direction.
    if (!(length > 0)) return false;
    // The segment's length becomes the ray's reach: from (0, 1, 0) to (3, 1, 4) it is 5.
    return Raycast(start, end - start, hit, length, layerMask, triggers);
}

bool Physics::Linecast(Vec3 start, Vec3 end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit unused;
    return Linecast(start, end, unused, layerMask, triggers);
}

Vec3 Physics::gravity() {
    // Unlike the ray queries, reading or setting gravity does not check for a world first; the
    // caller must have one.
    return World::current().physics().world().gravity();
}
void Physics::setGravity(Vec3 g) {
    World::current().physics().world().setGravity(g);
}

int LayerMask::NameToLayer(std::string_view name) {
    return layers::nameToLayer(name);
}
std::string LayerMask::LayerToName(int layer) {
    return layers::layerToName(layer);
}

// Names on layers 3 and 8 give 8 | 256 = 264. A name without a layer (negative number) is skipped,
// since shifting by it would be undefined; a repeated name changes nothing, and no names give 0.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names)
        if (const int layer = layers::nameToLayer(n); layer >= 0) mask |= 1u << layer;
    // Layer 31 makes the int negative; filterOf casts it back to the same bits.
    return static_cast<int>(mask);
}

}  // namespace qv
