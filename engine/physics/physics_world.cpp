// The physics world's colliders and its step, on Bullet's discrete dynamics world.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/bullet_world.h"

namespace qv::physics {
namespace {

// Manages colliders in two forms: a standalone Bullet object, or a child shape in a body's
// compound. A trigger volume on a body stays standalone and is carried along by `followBodies`.
// Creating, attaching, reshaping and destroying all go through the same add and remove helpers,
// which keep Bullet's objects, the compound and the body's mass in agreement. `step` places the
// volumes, simulates, places them again, then turns Bullet's contacts into trigger pairs and
// events, which last until the next step.
int groupOf(const ColliderDef& d) {
    if (d.isTrigger) return kGroupTrigger;
    return d.motion == Motion::Moving ? kGroupMoving : kGroupFixed;
}

// Resolves an id to its slot, or to null when it is empty, out of range, freed or outdated: an id
// for slot 5, generation 2, fails once that slot holds generation 3. Slots sit behind pointers, so
// the result stays good when the vector grows.
template <class Slot, class IdT>
Slot* lookup(const std::vector<std::unique_ptr<Slot>>& slots, IdT id) {
    if (!id || id.index >= slots.size()) return nullptr;
    Slot* s = slots[id.index].get();
    return s->live && s->generation == id.generation ? s : nullptr;
}

}  // namespace

PhysicsWorld::Impl::Impl() {
    // Fixed geometry and volumes are put to sleep so that each step recomputes the bounds of
    // what moves only; whoever moves one of them refreshes its bounds there and then.
    world.setForceUpdateAllAabbs(false);
}

ColliderSlot* PhysicsWorld::Impl::collider(ColliderId id) const {
    return lookup(colliders, id);
}
BodySlot* PhysicsWorld::Impl::body(BodyId id) const {
    return lookup(bodies, id);
}

// Finds which collider a Bullet hit belongs to. A standalone object is its own answer; for a body
// the child index picks one of the compound's shapes.
ColliderId PhysicsWorld::Impl::colliderAt(const btCollisionObject* o, int childIndex) const {
    const Record* r = recordOf(o);
    if (!r) return {};
    if (r->kind == Record::Kind::Collider) return idOf(r->slot);
    const BodySlot& b = *bodies[r->slot];
    const int n = b.compound->getNumChildShapes();
    if (n == 0) return {};
    // An index that fits no child falls back to the first: with three children, -1 and 7 both give
    // child 0.
    const int i = childIndex >= 0 && childIndex < n ? childIndex : 0;
    // The slot is read from the shape because child positions shift when shapes are removed from
    // the compound.
    return idOf(static_cast<std::uint32_t>(b.compound->getChildShape(i)->getUserIndex()));
}

// Gives the pose in the world for either form. For a child shape it is the body's pose times the
// local one: an unrotated body at (10, 0, 0) and a local (0, 1, 0) give (10, 1, 0). Without an
// object of its own, the collider must have a live body.
btTransform PhysicsWorld::Impl::worldPose(const ColliderSlot& c) const {
    if (c.object) return c.object->getWorldTransform();
    const BodySlot* b = body(c.def.body);
    assert(b);
    return b->body->getWorldTransform() * toBt(c.def.position, c.def.rotation);
}

// Makes the collider an object of its own. Pose, shape and flags are set before it is added, since
// Bullet computes its bounds on entry.
void PhysicsWorld::Impl::addStandalone(ColliderSlot& c, const btTransform& pose) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(pose);
    c.object->setUserPointer(&c.record);
    int flags = c.object->getCollisionFlags();
    // Contacts are still generated, which `step` relies on to find overlaps, but they push
    // nothing.
    if (c.def.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.def.isTrigger || c.def.motion == Motion::Fixed)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    else
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    c.object->setCollisionFlags(flags);
    const bool moving = c.def.motion == Motion::Moving && !c.def.isTrigger;
    // Bullet skips a pair when both objects are inactive. Keeping moving colliders awake is what
    // lets sleeping volumes notice them.
    c.object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const int group = groupOf(c.def);
    world.addCollisionObject(c.object.get(), group, maskOf(group));
}

void PhysicsWorld::Impl::removeStandalone(ColliderSlot& c) {
    // Does nothing for a child shape, so callers can use it without asking which form the collider
    // has.
    if (!c.object) return;
    world.removeCollisionObject(c.object.get());
    c.object.reset();
}

void PhysicsWorld::Impl::addToBody(ColliderSlot& c, BodySlot& b, const btTransform& local) {
    // Contact response is a flag of the whole object, so a volume inside the compound would make
    // the body solid there. It gets its own object and is listed for `followBodies`.
    if (c.def.isTrigger) {
        b.triggers.push_back(c.record.slot);
        addStandalone(c, b.body->getWorldTransform() * local);
        return;
    }
    // `colliderAt` reads this back to get from a child shape to its collider.
    c.shape->setUserIndex(static_cast<int>(c.record.slot));
    b.compound->addChildShape(local, c.shape.get());
    updateMass(b);
}

void PhysicsWorld::Impl::removeFromBody(ColliderSlot& c, BodySlot& b) {
    if (c.def.isTrigger) {
        b.triggers.erase(std::remove(b.triggers.begin(), b.triggers.end(), c.record.slot), b.triggers.end());
        removeStandalone(c);
        return;
    }
    // Bullet finds the child by its pointer, so the shape must still exist here.
    b.compound->removeChildShape(c.shape.get());
    updateMass(b);
}

// Applies the body's definition to Bullet. It runs again whenever solid shapes join or leave, as
// the inertia depends on them.
void PhysicsWorld::Impl::updateMass(BodySlot& b) {
    btRigidBody& rb = *b.body;
    // Zero mass makes a kinematic body immovable by forces. Others get a small floor, because
    // Bullet would take a mass of zero to mean static.
    const float mass = b.def.isKinematic ? 0.0f : std::max(b.def.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (b.compound->getNumChildShapes() > 0)
            b.compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(mass, mass, mass) * 0.4f;  // a solid ball of 1 m radius
    }
    rb.setMassProps(mass, inertia);
    rb.updateInertiaTensor();
    rb.setAngularFactor(b.def.freezeRotation ? 0.0f : 1.0f);
    rb.setDamping(b.def.linearDamping, b.def.angularDamping);
    // Has to follow `setMassProps`: Bullet stores gravity as a force, worked out from the mass set
    // at that time.
    rb.setGravity(b.def.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    // A body is never static, even a kinematic one of no mass (which Bullet would otherwise
    // mark static and leave out of the bodies it steps, for good).
    int flags =
        rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.def.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    // During creation the body is not in the world yet, so there are no bounds to refresh.
    if (rb.isInWorld()) world.updateSingleAabb(&rb);
}

// Carries volumes attached to bodies along with them. Their bounds are refreshed by hand because
// they sleep and the world updates only active objects by itself.
void PhysicsWorld::Impl::followBodies() {
    for (const auto& b : bodies) {
        if (!b->live || b->triggers.empty()) continue;
        for (std::uint32_t slot : b->triggers) {
            ColliderSlot& c = *colliders[slot];
            c.object->setWorldTransform(b->body->getWorldTransform() * toBt(c.def.position, c.def.rotation));
            world.updateSingleAabb(c.object.get());
        }
    }
}

// ---- the world --------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const WorldDef& def) : impl_(std::make_unique<Impl>()) {
    setGravity(def.gravity);
}

PhysicsWorld::~PhysicsWorld() {
    // Bullet's world would otherwise walk objects that are already gone.
    for (auto& c : impl_->colliders) impl_->removeStandalone(*c);
    for (auto& b : impl_->bodies)
        if (b->body && b->body->isInWorld()) impl_->world.removeRigidBody(b->body.get());
    impl_->colliders.clear();
    impl_->bodies.clear();
    impl_->meshes.clear();
}

Vec3 PhysicsWorld::gravity() const {
    return fromBt(impl_->world.getGravity());
}

// Bodies opt out of the world's gravity, so the new value is given to each live one here. This
// does not wake a sleeping body.
void PhysicsWorld::setGravity(Vec3 g) {
    impl_->world.setGravity(toBt(g));
    for (auto& b : impl_->bodies)
        if (b->live) b->body->setGravity(b->def.useGravity ? toBt(g) : btVector3(0, 0, 0));
}

// Checks the definition and builds the shape before taking a slot, so a failure leaves nothing
// behind but the message and an empty id.
ColliderId PhysicsWorld::createCollider(const ColliderDef& def, std::string& error) {
    Impl& w = *impl_;
    BodySlot* b = def.body ? w.body(def.body) : nullptr;
    if (def.body && !b) {
        error = "the collider's body is gone";
        return {};
    }
    if (def.shape.type == ShapeType::Mesh && (def.isTrigger || b)) {
        error = def.isTrigger ? "a mesh cannot be a trigger volume; give the volume a box, sphere or capsule"
                              : "a mesh cannot be part of a rigid body; give the body a box, sphere or capsule";
        return {};
    }
    std::shared_ptr<const TriangleMesh> meshUse;
    std::unique_ptr<btCollisionShape> shape = w.makeShape(def.shape, meshUse, error);
    if (!shape) return {};
    const std::uint32_t slot = allocate(w.colliders, w.freeColliders);
    ColliderSlot& c = *w.colliders[slot];
    c.def = def;
    c.shape = std::move(shape);
    c.mesh = std::move(meshUse);
    // Filled in before the collider is added: the helpers read the slot from it, and the Bullet
    // object keeps its address.
    c.record = Record{Record::Kind::Collider, slot, def.layer, def.isTrigger};
    if (b)
        w.addToBody(c, *b, toBt(def.position, def.rotation));
    else
        w.addStandalone(c, toBt(def.position, def.rotation));
    ++w.liveColliders;
    return w.idOf(slot);
}

// Removes a collider and returns the leave events this causes. They go to the caller and are not
// added to `triggerEvents`.
std::vector<TriggerEvent> PhysicsWorld::destroyCollider(ColliderId id) {
    Impl& w = *impl_;
    std::vector<TriggerEvent> leaves;
    ColliderSlot* c = w.collider(id);
    if (!c) return leaves;
    w.pairs.remove(id, leaves);
    if (BodySlot* b = w.body(c->def.body)) w.removeFromBody(*c, *b);
    w.removeStandalone(*c);
    // Freed only after the compound or the world has let go of it, as both hold a bare pointer to
    // it.
    c->shape.reset();
    w.releaseMesh(c->mesh);
    c->mesh.reset();
    c->live = false;
    w.freeColliders.push_back(id.index);
    --w.liveColliders;
    return leaves;
}

bool PhysicsWorld::isValid(ColliderId id) const {
    return impl_->collider(id) != nullptr;
}
std::size_t PhysicsWorld::colliderCount() const {
    return impl_->liveColliders;
}

// Takes a world pose for a free collider and a local one for a collider on a body, just as in its
// definition.
void PhysicsWorld::setColliderPose(ColliderId id, Vec3 position, Quat rotation) {
    Impl& w = *impl_;
    ColliderSlot* c = w.collider(id);
    if (!c) return;
    c->def.position = position;
    c->def.rotation = rotation;
    BodySlot* b = w.body(c->def.body);
    if (b && !c->def.isTrigger) {
        btCompoundShape& compound = *b->compound;
        // The child is found by its shape pointer, since its index can change as others are
        // removed.
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i) == c->shape.get()) compound.updateChildTransform(i, toBt(position, rotation));
        return;
    }
    const btTransform pose = b ? b->body->getWorldTransform() * toBt(position, rotation) : toBt(position, rotation);
    c->object->setWorldTransform(pose);
    // Fixed colliders and volumes sleep, so queries would go on using the old bounds without this.
    w.world.updateSingleAabb(c->object.get());
}

Pose PhysicsWorld::colliderPose(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    if (!c) return {};
    const btTransform t = impl_->worldPose(*c);
    return Pose{fromBt(t.getOrigin()), fromBt(t.getRotation())};
}

bool PhysicsWorld::setColliderShape(ColliderId id, const ShapeDef& shape, std::string& error) {
    Impl& w = *impl_;
    ColliderSlot* c = w.collider(id);
    if (!c) return false;
    if (shape.type == ShapeType::Mesh && (c->def.isTrigger || c->def.body)) {
        error = "a mesh cannot be a trigger volume or part of a rigid body";
        return false;
    }
    std::shared_ptr<const TriangleMesh> meshUse;
    // The new shape is built first, so that on failure the old one stays in use.
    std::unique_ptr<btCollisionShape> made = w.makeShape(shape, meshUse, error);
    if (!made) return false;
    BodySlot* b = w.body(c->def.body);
    const btTransform local = toBt(c->def.position, c->def.rotation);
    if (b && !c->def.isTrigger) {
        // Removal needs the old shape and adding needs the new one, so the swap sits between them.
        // Both calls bring the body's mass properties up to date.
        w.removeFromBody(*c, *b);
        c->shape = std::move(made);
        w.addToBody(*c, *b, local);
    } else {
        // The pairs Bullet keeps for the object were made for the old shape.
        w.world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(c->object->getBroadphaseHandle(),
                                                                                &w.dispatcher);
        // The object must point at the new shape before the next line destroys the old one.
        c->object->setCollisionShape(made.get());
        c->shape = std::move(made);
        w.world.updateSingleAabb(c->object.get());
    }
    w.releaseMesh(c->mesh);
    c->mesh = std::move(meshUse);
    c->def.shape = shape;
    return true;
}

void PhysicsWorld::setColliderLayer(ColliderId id, int layer) {
    // The record's copy is the one queries test. A solid collider on a body is found through the
    // body's record, so there the body's layer counts.
    if (ColliderSlot* c = impl_->collider(id)) c->def.layer = c->record.layer = layer;
}

// Moves a collider onto a body, from one body to another, or off with an empty id. Attaching uses
// the local pose given; detaching ignores it and leaves the collider where it stands in the world.
void PhysicsWorld::attachCollider(ColliderId id, BodyId bodyId, Vec3 localPosition, Quat localRotation) {
    Impl& w = *impl_;
    ColliderSlot* c = w.collider(id);
    if (!c || c->def.body == bodyId) return;
    BodySlot* to = w.body(bodyId);
    // A stale target, or a mesh meant for a body, leaves the collider as it was.
    if (bodyId && (!to || c->def.shape.type == ShapeType::Mesh)) return;
    // Read before the collider leaves its body, since the pose depends on that body until then.
    const btTransform now = w.worldPose(*c);
    if (BodySlot* from = w.body(c->def.body)) w.removeFromBody(*c, *from);
    w.removeStandalone(*c);
    c->def.body = bodyId;
    if (to) {
        c->def.position = localPosition;
        c->def.rotation = localRotation;
        w.addToBody(*c, *to, toBt(localPosition, localRotation));
    } else {
        c->def.position = fromBt(now.getOrigin());
        c->def.rotation = fromBt(now.getRotation());
        w.addStandalone(*c, now);
    }
}

std::uint64_t PhysicsWorld::userData(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    return c ? c->def.userData : 0;
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
    const ColliderSlot* c = impl_->collider(id);
    return c && c->def.isTrigger;
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    // The list behind `triggerEvents` is reused, so last step's events end here.
    w.events.clear();
    // Bodies may have been moved or given volumes since the last step; contacts have to be found
    // at the current places.
    w.followBodies();
    // Exactly one step of dt: the engine keeps the fixed-step clock itself.
    w.world.stepSimulation(dt, 0, dt);
    // A kinematic body never counts as moved, since its pose comes from its owner and not from the
    // simulation.
    for (auto& b : w.bodies)
        if (b->live) b->moved = !b->def.isKinematic && b->body->isActive();
    // The bodies have moved on, and queries made between steps should find their volumes in the
    // new places.
    w.followBodies();

    // Trigger overlaps: a contact point at or inside the surface between a volume and a
    // collider that is not a volume.
    std::vector<TriggerPairs::Pair> found;
    const int n = w.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
        const Record* r0 = Impl::recordOf(m->getBody0());
        const Record* r1 = Impl::recordOf(m->getBody1());
        // Exactly one side must be a volume; two solids or two volumes make no event.
        if (!r0 || !r1 || r0->trigger == r1->trigger) continue;
        int touching = -1;
        // A manifold can also hold points that are still slightly apart, so its existence alone
        // does not prove an overlap. One point at distance 0 or less is enough.
        for (int p = 0; p < m->getNumContacts() && touching < 0; ++p)
            if (m->getContactPoint(p).getDistance() <= 0) touching = p;
        if (touching < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(touching);
        const bool firstIsVolume = r0->trigger;
        const ColliderId volume = w.idOf((firstIsVolume ? r0 : r1)->slot);
        // The other side may be a body with several colliders, so the contact's index for that
        // side picks the right one. A volume is standalone, and its slot is enough.
        const ColliderId other =
            w.colliderAt(firstIsVolume ? m->getBody1() : m->getBody0(), firstIsVolume ? pt.m_index1 : pt.m_index0);
        const ColliderSlot* v = w.collider(volume);
        const ColliderSlot* o = w.collider(other);
        if (!v || !o) continue;
        // A body's own volume does not contain the body.
        if (v->def.body && v->def.body == o->def.body) continue;
        found.push_back({volume, other, v->def.userData, o->def.userData});
    }
    // Called even when nothing was found, so that overlaps that have ended can be noticed.
    w.pairs.update(std::move(found), w.events);
}

// Refers to the world's own list, which the next `step` clears; copy it to keep events longer.
const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const {
    return impl_->events;
}

}  // namespace qv::physics
