// Transforms: world values composed through the parents, and the hierarchy operations, which
// move ownership of objects between parents and scenes.
#include "engine/scene/transform.h"

#include <algorithm>
#include <cassert>
#include <sstream>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace qv {

// Composes world values by climbing the parent links on each read. Nothing is cached, so the
// setters only convert a world value into the local fields, and a read costs more the deeper the
// object sits. The hierarchy half moves the owning pointer of an object between its parent's
// children and its scene's roots, with siblingsOf() choosing the list. SetParent() ties both
// halves together: it saves the world pose, relinks, restores the pose and then settles whether
// the object is active.
glm::mat4 Transform::localToWorldMatrix() const {
    // A point is scaled first, then rotated, then moved: with scale 2, no rotation and position
    // (10, 0, 0), the point (1, 0, 0) lands at (12, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    // With a parent at (10, 0, 0) scaled by 2, world (14, 0, 0) is stored as (2, 0, 0). The
    // parent's matrix must be invertible, so none of its scales may be zero.
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    // Solves parent * local = world for local; normalizing keeps rounding errors from building up
    // over repeated calls.
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplied axis by axis without regard to rotation, so under a rotated parent with uneven
    // scale it is only an approximation.
    return p ? p->lossyScale() * localScale : localScale;
}

Vec3 Transform::eulerAngles() const {
    // Inverse of quatFromEulerDegrees (Y, then X, then Z).
    Quat q = rotation();
    glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the element slightly past 1, where asin gives NaN, hence the clamp. The
    // result lies in -90..90, so a pitch of 100 reads back as 80 with the other two angles turned
    // by 180.
    float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    float y, z;
    if (std::abs(m[2][1]) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, Y and Z turn about the same axis and
        // can't be told apart. Z is set to 0 and Y takes the whole turn: (90, 30, 10) reads back
        // as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    // Brings negative angles into 0..360: -30 becomes 330.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}

void Transform::setEulerAngles(Vec3 degrees) {
    setRotation(quatFromEulerDegrees(degrees));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.0f));
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // A target at the object's own place gives no direction, and normalizing it would yield NaN;
    // the rotation stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // glm::quatLookAtLH points +Z at the direction, which is our forward.
    if (std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f) worldUp = kForward;
    // An up vector nearly parallel to the direction was replaced above, because the two would no
    // longer span a plane to build the side axis from.
    setRotation(glm::quatLookAtLH(dir, worldUp));
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Half a turn about the up axis through the origin takes (3, 0, 0) to (-3, 0, 0); the second
    // call turns the object by the same amount.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::Rotate(Vec3 eulerDegrees) {
    // Multiplying on the right turns the object about its own axes, not those of the parent.
    localRotation = glm::normalize(localRotation * quatFromEulerDegrees(eulerDegrees));
}

namespace {

// Moving an object shifts its siblings' list, under the feet of a walk of the tree.
void assertTreeMayChange() {
    assert(!(World::hasCurrent() && World::current().treeWalkUnderway()) &&
           "an object is moved in the scene tree while a walk of the tree is under way");
}

}  // namespace

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

std::size_t Transform::childCount() const {
    return owner_->children_.size();
}

Transform* Transform::GetChild(std::size_t index) const {
    assert(index < owner_->children_.size());
    // Where asserts are compiled out, a bad index gives null.
    return index < owner_->children_.size() ? &owner_->children_[index]->transform_ : nullptr;
}

std::vector<std::unique_ptr<GameObject>>* Transform::siblingsOf(GameObject* o) {
    if (o->parent_) return &o->parent_->children_;
    return o->scene_ ? &o->scene_->roots_ : nullptr;
}

int Transform::GetSiblingIndex() const {
    auto* sib = siblingsOf(owner_);
    if (!sib) return 0;
    for (std::size_t i = 0; i < sib->size(); ++i)
        if ((*sib)[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    assertTreeMayChange();
    auto* sib = siblingsOf(owner_);
    if (!sib || sib->empty()) return;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(sib->size()) - 1);
    if (from == to) return;
    // Ownership is taken out first; erasing the slot while it still held the object would destroy
    // it.
    std::unique_ptr<GameObject> me = std::move((*sib)[from]);
    sib->erase(sib->begin() + from);
    // `to` is the final position, counted after the removal: moving A from 0 to 2 in A B C D
    // leaves B C D, then B C A D.
    sib->insert(sib->begin() + to, std::move(me));
    noteHierarchyChange();
}

void Transform::SetAsLastSibling() {
    auto* sib = siblingsOf(owner_);
    if (sib) SetSiblingIndex(static_cast<int>(sib->size()) - 1);
}

// An object counts as a child of itself, which is how SetParent() also refuses to parent an object
// to itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        // Empty parts are skipped, so "A//B" equals "A/B", and an empty path returns this
        // transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const auto& c : cur->owner_->children_)
            if (!c->destroyed_ && c->name == part) {
                next = &c->transform_;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* me = owner_;
    if (newParent == parent()) return;
    assertTreeMayChange();
    assert(!(newParent && newParent->IsChildOf(this)) && "an object cannot become its own descendant");
    if (newParent && newParent->IsChildOf(this)) return;
    // The world pose and the scene have to be read before the links change, as both depend on the
    // old parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    Scene* scene = me->scene();
    std::vector<std::unique_ptr<GameObject>>* from = siblingsOf(me);
    assert(from);
    auto it = std::find_if(from->begin(), from->end(), [&](const auto& p) { return p.get() == me; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->erase(it);
    const bool wasActive = me->activeInHierarchy_;
    if (newParent) {
        me->parent_ = newParent->owner_;
        // Only a root carries a scene pointer; siblingsOf() looks at the parent first and at the
        // scene for roots.
        me->scene_ = nullptr;
        newParent->owner_->children_.push_back(std::move(owned));
    } else {
        me->parent_ = nullptr;
        scene->addRoot(std::move(owned));
    }
    noteHierarchyChange();
    // Without this the local values stay and the object jumps along with its new parent. Scale is
    // not adjusted: localScale stays, so the world size may change.
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
    }
    // Moving under an inactive parent deactivates, and the reverse activates.
    if (World::hasCurrent()) {
        World& w = World::current();
        // A child is live if its parent is, a root if its scene is loaded, and both need their own
        // active flag. Only a change from the earlier state reaches the world, so a move between
        // two live parents triggers neither call.
        const bool nowLive =
            me->activeSelf_ && (me->parent_ ? me->parent_->activeInHierarchy_ : w.isLoaded(me->scene_));
        if (wasActive && !nowLive) w.deactivateTree(*me);
        if (!wasActive && nowLive) w.activateTree(*me);
    }
}

}  // namespace qv
