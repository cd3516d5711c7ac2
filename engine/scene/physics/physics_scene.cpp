// PhysicsScene: components to service colliders and bodies, the step, and trigger delivery.
#include "engine/scene/physics/physics_scene.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/physics/rigidbody.h"

namespace qv {
namespace {

// A component's handle rides along in the service as its user data.
std::uint64_t pack(ObjectHandle h) {
    // The index fills the high 32 bits and the generation the low 32, so index 3 with generation 7
    // gives 0x0000000300000007. unpack must split it the same way.
    return (std::uint64_t(h.index) << 32) | h.generation;
}
ObjectHandle unpack(std::uint64_t v) {
    return ObjectHandle{std::uint32_t(v >> 32), std::uint32_t(v & 0xffffffffu)};
}

// An object's place in the world from one walk up its parents.
struct Frame {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    glm::mat4 matrix{1.0f};
};

// Splits the world matrix into the parts a collider needs. Each scale is the length of a basis
// column, so it is never negative: a column (0, 0, 2) gives scale 2 and axis (0, 0, 1).
Frame frameOf(const Transform& t) {
    Frame f;
    f.matrix = t.localToWorldMatrix();
    glm::mat3 axes(f.matrix);
    for (int i = 0; i < 3; ++i) {
        f.scale[i] = glm::length(axes[i]);
        // An axis scaled to almost nothing is left undivided, since dividing by a zero length
        // would put NaN into the rotation.
        if (f.scale[i] > 1e-12f) axes[i] /= f.scale[i];
    }
    f.rotation = glm::normalize(glm::quat_cast(axes));
    f.position = Vec3(f.matrix[3]);
    return f;
}

// Where a collider's shape sits: in the world, or (on a body) in the body's frame, which is the
// object's frame without its scale.
physics::Pose poseOf(const Collider& c, const Frame& f, bool onBody) {
    const Vec3 center = c.localCenter() * f.scale;
    // The body already carries the object's rotation, so only the collider's own is given; the
    // body has no scale, so that is worked into the centre. A centre (0, 1, 0) under scale 2 sits
    // at (0, 2, 0).
    if (onBody) return {center, c.localRotation()};
    // An upright shape ignores the object's rotation, and its centre is offset along the world's
    // axes.
    if (c.upright()) return {f.position + center, Quat(1, 0, 0, 0)};
    return {Vec3(f.matrix * Vec4(c.localCenter(), 1.0f)), f.rotation * c.localRotation()};
}

std::string describe(const Collider& c) {
    return c.typeName() + " on " + (c.gameObject() ? c.gameObject()->path() : std::string("?"));
}

// Pose, sleep and user data are not compared; syncBody follows the pose separately through
// placedPosition_ and placedRotation_.
bool sameProperties(const physics::BodyDef& a, const physics::BodyDef& b) {
    return a.mass == b.mass && a.linearDamping == b.linearDamping && a.angularDamping == b.angularDamping &&
           a.isKinematic == b.isKinematic && a.useGravity == b.useGravity && a.freezeRotation == b.freezeRotation &&
           a.layer == b.layer;
}

Rigidbody* bodyFor(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb && rb->id() ? rb : nullptr;
}

}  // namespace

template <class T>
void PhysicsScene::eraseFrom(std::vector<T*>& list, T& item) {
    // The last entry fills the gap, so removal is quick but order is not kept: taking A from [A,
    // B, C] leaves [C, B] with C at index 0. The item's own index is cleared last because the item
    // may itself be the last entry.
    const std::int32_t i = item.index_;
    if (i < 0) return;
    list[i] = list.back();
    list[i]->index_ = i;
    list.pop_back();
    item.index_ = -1;
}

PhysicsScene::PhysicsScene() = default;
PhysicsScene::~PhysicsScene() = default;

Collider* PhysicsScene::colliderOf(std::uint64_t userData) {
    return dynamic_cast<Collider*>(Object::resolve(unpack(userData)));
}

Collider* PhysicsScene::colliderOf(const physics::PhysicsWorld& world, physics::ColliderId id) {
    return world.isValid(id) ? colliderOf(world.userData(id)) : nullptr;
}

// ---- colliders --------------------------------------------------------------------------

bool PhysicsScene::makeCollider(Collider& c) {
    const Frame f = frameOf(c.transform());
    physics::ColliderDef d;
    std::string error;
    if (!c.shape(f.scale, d.shape, error)) {
        log::error(describe(c) + " has no shape: " + error);
        c.sentShape_ = d.shape;
        c.shapeFailed_ = true;
        return false;
    }
    Rigidbody* rb = bodyFor(c);
    const physics::Pose pose = poseOf(c, f, rb != nullptr);
    d.position = pose.position;
    d.rotation = pose.rotation;
    d.body = rb ? rb->id() : physics::BodyId{};
    d.motion = c.moving() ? physics::Motion::Moving : physics::Motion::Fixed;
    d.layer = c.gameObject()->layer;
    d.isTrigger = c.isTrigger;
    d.userData = pack(c.handle());
    c.id_ = world_.createCollider(d, error);
    c.sentShape_ = d.shape;
    c.sentPosition_ = pose.position;
    c.sentRotation_ = pose.rotation;
    c.sentLayer_ = d.layer;
    c.shapeFailed_ = !c.id_;
    if (!c.id_) log::error(describe(c) + " cannot be made: " + error);
    return bool(c.id_);
}

void PhysicsScene::add(Collider& c) {
    if (c.index_ >= 0) return;
    c.index_ = static_cast<std::int32_t>(colliders_.size());
    colliders_.push_back(&c);
    // A collider that cannot be made stays in the list without an id, which lets syncCollider try
    // it again later.
    makeCollider(c);
}

void PhysicsScene::remove(Collider& c) {
    eraseFrom(colliders_, c);
    if (!c.id_) return;
    const std::vector<physics::TriggerEvent> leaves = world_.destroyCollider(c.id_);
    // Cleared before the callbacks run, so that a callback which removes this collider again finds
    // nothing left to destroy.
    c.id_ = {};
    for (const physics::TriggerEvent& e : leaves) deliver(e, &c);
}

void PhysicsScene::noteMoved(Collider& c) {
    if (!c.id_) return;
    // Takes the service's pose as the one last sent, so the next sync sends a pose only if the
    // object's differs from it.
    const physics::Pose p = world_.colliderPose(c.id_);
    c.sentPosition_ = p.position;
    c.sentRotation_ = p.rotation;
}

void PhysicsScene::syncCollider(Collider& c) {
    GameObject& o = *c.gameObject();
    const Frame f = frameOf(o.transform());
    physics::ShapeDef shape;
    std::string error;
    const bool shaped = c.shape(f.scale, shape, error);
    if (!c.id_) {
        // A shape that could not be made is tried again only once it has changed.
        if (shaped && !(shape == c.sentShape_)) makeCollider(c);
        return;
    }
    if (c.isTrigger != world_.isTrigger(c.id_)) {
        // Solid to volume or back: a different collider as far as overlaps go.
        const std::vector<physics::TriggerEvent> leaves = world_.destroyCollider(c.id_);
        c.id_ = {};
        for (const physics::TriggerEvent& e : leaves) deliver(e, &c);
        // A leave callback may have taken the collider out, which sets its index to -1; it must
        // not be made anew then.
        if (c.index_ >= 0) makeCollider(c);
        return;
    }
    if (!(shape == c.sentShape_)) {
        if (!shaped || !world_.setColliderShape(c.id_, shape, error)) {
            if (!c.shapeFailed_) log::error(describe(c) + " keeps its old shape: " + error);
            c.shapeFailed_ = true;
        } else {
            c.shapeFailed_ = false;
        }
        // Recorded even when refused, so that the same bad shape is neither sent nor logged again
        // in every step.
        c.sentShape_ = shape;
    }
    // For a collider on a body this pose is local, so moving or turning the object alone changes
    // nothing here: the body carries the collider along.
    const physics::Pose pose = poseOf(c, f, bodyFor(c) != nullptr);
    if (pose.position != c.sentPosition_ || pose.rotation != c.sentRotation_) {
        world_.setColliderPose(c.id_, pose.position, pose.rotation);
        c.sentPosition_ = pose.position;
        c.sentRotation_ = pose.rotation;
    }
    if (o.layer != c.sentLayer_) {
        world_.setColliderLayer(c.id_, o.layer);
        c.sentLayer_ = o.layer;
    }
}

// ---- bodies -----------------------------------------------------------------------------

void PhysicsScene::attachToBody(Collider& c, Rigidbody& rb) {
    const Frame f = frameOf(c.transform());
    const physics::Pose local = poseOf(c, f, true);
    world_.attachCollider(c.id_, rb.id(), local.position, local.rotation);
    // Kept in the body's frame, which syncCollider also uses once the body has an id, so the next
    // step sees no change.
    c.sentPosition_ = local.position;
    c.sentRotation_ = local.rotation;
}

void PhysicsScene::add(Rigidbody& rb) {
    if (rb.index_ >= 0) return;
    rb.index_ = static_cast<std::int32_t>(bodies_.size());
    bodies_.push_back(&rb);
    physics::BodyDef d = rb.definition();
    d.position = rb.transform().position();
    d.rotation = rb.transform().rotation();
    d.startAsleep = rb.asleep_;
    d.userData = pack(rb.handle());
    rb.id_ = world_.createBody(d);
    rb.sent_ = d;
    rb.placedPosition_ = d.position;
    rb.placedRotation_ = d.rotation;
    // Only colliders already in the service need attaching; one made later finds the body through
    // bodyFor in makeCollider.
    for (Collider* c : rb.gameObject()->GetComponents<Collider>())
        if (c->id()) attachToBody(*c, rb);
}

void PhysicsScene::remove(Rigidbody& rb) {
    eraseFrom(bodies_, rb);
    if (!rb.id_) return;
    // Must be read before the body is destroyed. add hands it back as startAsleep, so a body
    // switched off asleep comes back asleep.
    rb.asleep_ = world_.isSleeping(rb.id_);
    // Its colliders stay, fixed where the body leaves them, until the next step moves them with
    // their object.
    world_.destroyBody(rb.id_);
    rb.id_ = {};
}

void PhysicsScene::syncBody(Rigidbody& rb) {
    if (!rb.id_) return;
    physics::BodyDef d = rb.definition();
    if (!sameProperties(d, rb.sent_)) {
        world_.setBodyProperties(rb.id_, d);
        rb.sent_ = d;
    }
    // A kinematic body follows its object; a dynamic one is put where its object was moved to,
    // and woken there (moved through `position`, a body keeps its sleep).
    const Vec3 p = rb.transform().position();
    const Quat q = rb.transform().rotation();
    // The placed pose is the last one given to both object and body, so a difference means the
    // object was moved by something else.
    if (p != rb.placedPosition_ || q != rb.placedRotation_) {
        world_.setBodyPose(rb.id_, p, q);
        if (!rb.isKinematic) world_.wakeUp(rb.id_);
        rb.placedPosition_ = p;
        rb.placedRotation_ = q;
    }
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsScene::step(float dt) {
    for (Rigidbody* rb : bodies_) syncBody(*rb);
    // Goes by index and reads the size afresh, because a changed isTrigger runs leave callbacks
    // inside syncCollider, and these may add or remove colliders, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
    world_.step(dt);
    for (Rigidbody* rb : bodies_) {
        if (!rb->id_ || !world_.bodyMoved(rb->id_)) continue;
        const physics::Pose p = world_.bodyPose(rb->id_);
        Transform& t = rb->transform();
        t.setPosition(p.position);
        t.setRotation(p.rotation);
        // Read back from the transform, not copied from p: the way through the parents can round
        // the values, and the exact comparison in syncBody would take that for a move.
        rb->placedPosition_ = t.position();
        rb->placedRotation_ = t.rotation();
    }
    const std::vector<physics::TriggerEvent>& events = world_.triggerEvents();
    pending_.insert(pending_.end(), events.begin(), events.end());
}

void PhysicsScene::dispatchTriggers() {
    std::vector<physics::TriggerEvent> events;
    // Swapped out first, so that a callback cannot change the list being walked.
    events.swap(pending_);
    for (const physics::TriggerEvent& e : events) deliver(e, nullptr);
}

void PhysicsScene::deliver(const physics::TriggerEvent& e, const Collider* leaving) {
    const Ref<Collider> volume(colliderOf(e.triggerUserData));
    const Ref<Collider> other(colliderOf(e.otherUserData));
    // Both must still be there: a buffered event of a collider taken out since is void (its
    // leave has been delivered already).
    auto present = [&](const Ref<Collider>& c) { return c && (c.get() == leaving || c->isActiveAndEnabled()); };
    auto send = [&](Collider& to, Collider& with) {
        GameObject* o = to.gameObject();
        const bool goingToo = &to == leaving;
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* comp = o->components()[i].get();
            // The leaving collider's object may already be inactive, so its components are asked
            // only for their own enabled flag; on the other side they must be active as well.
            if (comp->retired() || !(goingToo ? comp->enabled() : comp->isActiveAndEnabled())) continue;
            switch (e.phase) {
                case physics::TriggerPhase::Enter:
                    comp->onTriggerEnter(with);
                    break;
                case physics::TriggerPhase::Stay:
                    comp->onTriggerStay(with);
                    break;
                case physics::TriggerPhase::Leave:
                    comp->onTriggerExit(with);
                    break;
            }
        }
    };
    if (!present(volume) || !present(other)) return;
    send(*volume, *other);
    // The first side's callbacks may have taken either collider out (its leave then went out).
    if (present(volume) && present(other)) send(*other, *volume);
}

}  // namespace qv
