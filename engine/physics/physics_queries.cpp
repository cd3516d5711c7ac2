// The physics world's queries: rays, convex sweeps and overlaps, each through a Bullet callback
// that applies the engine's filter (layer mask, volumes, one collider left out) before any
// narrow-phase work is done.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"

namespace qv::physics {
namespace {

// Turns Bullet's query results into the engine's hits. A public query checks its input, builds a
// collector and passes it to Bullet, which asks `needsCollision` about candidate objects and
// reports surfaces through `addSingleResult`. The fraction a ray or sweep collector returns tells
// Bullet how far along the path it still has to look. Collectors keep references to the filter and
// the world, so they must not outlive the call. A normal of no length becomes straight up, so that
// callers are not handed a NaN.
Vec3 worldNormal(const btCollisionObject* o, const btVector3& n, bool inWorldSpace) {
    const btVector3 w = inWorldSpace ? n : o->getWorldTransform().getBasis() * n;
    const Vec3 v = fromBt(w);
    const float len = glm::length(v);
    return len > 0 ? v / len : Vec3(0, 1, 0);
}

// Rejects rays that cannot be traced and normalises the rest, so that distances come out in metres
// whatever the direction's length: (0, 0, 4) with a maximum of 10 gives the unit (0, 0, 1) and a
// length of 10.
bool usableRay(Vec3 origin, Vec3 direction, float maxDistance, Vec3& unit, float& length) {
    const float d = glm::length(direction);
    // The comparisons are negated so that NaN fails them as well as zero; an infinite maximum is
    // allowed through.
    if (!(d > 0) || !std::isfinite(d) || !(maxDistance > 0) || std::isnan(maxDistance)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    unit = direction / d;
    // An endless ray still needs an end: far beyond any scene.
    length = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    return true;
}

// Gathers ray hits in one of two ways. For the nearest hit, each accepted one shortens the ray, so
// Bullet drops what lies beyond it; for all hits the fraction stays at 1 and nothing is cut off.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const PhysicsWorld::Impl& w, const QueryFilter& f, Vec3 origin, Vec3 unit, float length, bool all)
        : w_(w), f_(f), origin_(origin), unit_(unit), length_(length), all_(all) {
        // A mesh is one-sided for rays, as its faces are drawn: a ray from inside a closed
        // model does not stop at the model's far wall.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return w_.passes(f_, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Vec3 n = worldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        // A surface met on the way out: the ray started inside that collider.
        if (glm::dot(n, unit_) > 0) return m_closestHitFraction;
        // For a compound this index is the child's, which leads to the collider within the body.
        // For a mesh it is a triangle's, which `colliderAt` ignores.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Hit h;
        // The fraction runs from 0 to 1 along the ray: 0.25 of a 20 m ray is 5 m.
        h.distance = float(r.m_hitFraction) * length_;
        h.point = origin_ + unit_ * h.distance;
        h.normal = n;
        h.collider = w_.colliderAt(r.m_collisionObject, child);
        h.userData = w_.collider(h.collider) ? w_.collider(h.collider)->def.userData : 0;
        m_collisionObject = r.m_collisionObject;
        if (all_) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        // At most one hit is held in this mode; a nearer one replaces it.
        if (hits.empty())
            hits.push_back(h);
        else
            hits[0] = h;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    std::vector<Hit> hits;

private:
    const PhysicsWorld::Impl& w_;
    const QueryFilter& f_;
    Vec3 origin_, unit_;
    float length_;
    bool all_;
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const PhysicsWorld::Impl& w, const QueryFilter& f, Vec3 motion) : w_(w), f_(f), motion_(motion) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return w_.passes(f_, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    // Keeps the earliest surface that faces the motion. Moving by (2, 0, 0), a wall with normal
    // (-1, 0, 0) gives a dot product of -2 and stops the shape, while a floor with normal (0, 1,
    // 0) gives 0 and is passed over.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const Vec3 n = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        // Only surfaces the shape moves into stop it: one it slides along or leaves does not,
        // or a shape resting against a wall could never move away from it.
        if (glm::dot(n, motion_) >= -1e-6f * glm::length(motion_)) return m_closestHitFraction;
        // Testing `found` lets the first hit count even at fraction 1, where the limit starts. On
        // a tie the earlier report stays.
        if (r.m_hitFraction >= m_closestHitFraction && found) return m_closestHitFraction;
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        fraction = r.m_hitFraction;
        normal = n;
        point = fromBt(r.m_hitPointLocal);  // Bullet gives the sweep's point in world space
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        collider = w_.colliderAt(r.m_hitCollisionObject, child);
        return r.m_hitFraction;
    }

    bool found = false;
    float fraction = 1;
    Vec3 normal{0, 1, 0}, point{0, 0, 0};
    ColliderId collider;

private:
    const PhysicsWorld::Impl& w_;
    const QueryFilter& f_;
    Vec3 motion_;
};

// Gathers the contact points where `self` is inside something. Entries are per point, so one
// collider can appear several times.
class ContactCollector : public btCollisionWorld::ContactResultCallback {
public:
    ContactCollector(const PhysicsWorld::Impl& w, const QueryFilter& f, const btCollisionObject* self)
        : w_(w), f_(f), self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self_ && w_.passes(f_, o);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet also reports points that are merely close; a negative distance means real
        // overlap.
        if (cp.getDistance() >= 0) return 0;
        const bool selfIsA = a->getCollisionObject() == self_;
        // Bullet's normal points from B towards A. It is therefore the way out for `self` as A,
        // and has to be turned round when `self` is B.
        const btVector3 out = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        const btCollisionObject* other = selfIsA ? b->getCollisionObject() : a->getCollisionObject();
        found.push_back(
            {worldNormal(other, out, true), -float(cp.getDistance()), w_.colliderAt(other, selfIsA ? indexB : indexA)});
        return 0;
    }

    std::vector<Penetration> found;

private:
    const PhysicsWorld::Impl& w_;
    const QueryFilter& f_;
    const btCollisionObject* self_;
};

}  // namespace

// Decides whether a query may see an object. A layer outside 0 to 31 matches no mask, which also
// keeps the shift within range; layer 3 passes a mask of 8, since 8 >> 3 leaves the lowest bit
// set.
bool PhysicsWorld::Impl::passes(const QueryFilter& f, const btCollisionObject* o) const {
    const Record* r = recordOf(o);
    if (!r) return false;
    if (r->trigger && !f.hitTriggers) return false;
    if (r->layer < 0 || r->layer >= kLayerCount || !((f.layerMask >> r->layer) & 1u)) return false;
    // An empty or stale `ignore` finds no slot, so nothing is left out.
    if (const ColliderSlot* ignored = collider(f.ignore)) {
        if (r->kind == Record::Kind::Collider && r->slot == f.ignore.index) return false;
        // A body's solid colliders are one object to Bullet, so ignoring one of its colliders
        // leaves out the whole compound.
        if (r->kind == Record::Kind::Body && ignored->def.body && ignored->def.body.index == r->slot) return false;
    }
    return true;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter, Hit& hit) const {
    Vec3 unit;
    float length;
    if (!usableRay(origin, direction, maxDistance, unit, length)) return false;
    RayCollector c(*impl_, filter, origin, unit, length, false);
    impl_->world.rayTest(toBt(origin), toBt(origin + unit * length), c);
    // On a miss `hit` keeps what the caller had in it.
    if (c.hits.empty()) return false;
    hit = c.hits[0];
    return true;
}

std::vector<Hit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                          const QueryFilter& filter) const {
    Vec3 unit;
    float length;
    if (!usableRay(origin, direction, maxDistance, unit, length)) return {};
    RayCollector c(*impl_, filter, origin, unit, length, true);
    impl_->world.rayTest(toBt(origin), toBt(origin + unit * length), c);
    // Bullet reports hits in no useful order. The stable sort keeps equally distant ones as they
    // were reported.
    std::stable_sort(c.hits.begin(), c.hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    return c.hits;
}

bool PhysicsWorld::sweep(const ShapeDef& shape, Quat rotation, Vec3 from, Vec3 to, const QueryFilter& filter,
                         Hit& hit) const {
    const Vec3 motion = to - from;
    const float length = glm::length(motion);
    // A sweep that goes nowhere finds nothing, even where the shape already overlaps something;
    // `penetrations` answers that question.
    if (!(length > 0) || !std::isfinite(length)) return false;
    std::unique_ptr<btConvexShape> convex = Impl::makeConvex(shape);
    if (!convex) return false;
    SweepCollector c(*impl_, filter, motion);
    impl_->world.convexSweepTest(convex.get(), toBt(from, rotation), toBt(to, rotation), c);
    if (!c.found) return false;
    // A fraction of 0.5 over a 3 m sweep is 1.5 m travelled before contact.
    hit.distance = c.fraction * length;
    hit.point = c.point;
    hit.normal = c.normal;
    hit.collider = c.collider;
    const ColliderSlot* s = impl_->collider(c.collider);
    hit.userData = s ? s->def.userData : 0;
    return true;
}

std::vector<Penetration> PhysicsWorld::penetrations(ColliderId id, const QueryFilter& filter) const {
    const ColliderSlot* c = impl_->collider(id);
    // A solid collider on a body has no object of its own, so it yields an empty list. The others
    // are tested where they now stand, so set the pose first.
    if (!c || !c->object) return {};
    ContactCollector collector(*impl_, filter, c->object.get());
    impl_->world.contactTest(c->object.get(), collector);
    return collector.found;
}

}  // namespace qv::physics
