// The walker's move in four passes: out of overlaps, up (a jump, or the height of a step),
// along (sliding on what it meets), down (back to the ground, or falling).
#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>

namespace qv::physics {
namespace {

constexpr Quat kUpright{1, 0, 0, 0};
constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;

class Mover {
public:
    Mover(PhysicsWorld& world, ColliderId self, const CharacterShape& shape, const MoveSettings& s)
        : world_(world), self_(self), center_(shape.center), skin_(std::max(s.skinWidth, 0.001f)) {
        capsule_ = ShapeDef::capsule(shape.radius, shape.height);
        filter_.layerMask = s.layerMask;
        filter_.ignore = self;
        minGroundY_ = std::cos(glm::radians(std::clamp(s.slopeLimitDegrees, 0.0f, 90.0f)));
    }

    bool sweep(Vec3 from, Vec3 to, Hit& hit) const {
        return world_.sweep(capsule_, kUpright, from + center_, to + center_, filter_, hit);
    }
    bool walkable(Vec3 n) const { return n.y >= minGroundY_ - 1e-4f; }
    float skin() const { return skin_; }

    // Pushes the capsule out of what it was put inside, deepest overlap first.
    Vec3 pushOut(Vec3 pos) {
        for (int k = 0; k < kPushOutIterations; ++k) {
            world_.setColliderPose(self_, pos + center_, kUpright);
            const std::vector<Penetration> found = world_.penetrations(self_, filter_);
            if (found.empty()) break;
            const Penetration& deepest =
                *std::max_element(found.begin(), found.end(),
                                  [](const Penetration& a, const Penetration& b) { return a.depth < b.depth; });
            pos += deepest.normal * (deepest.depth + skin_ * 0.5f);
        }
        return pos;
    }

    // Moves up to `height`; returns how far it got.
    float rise(Vec3& pos, float height, int& flags) const {
        Hit hit;
        if (!sweep(pos, pos + Vec3(0, height, 0), hit)) {
            pos.y += height;
            return height;
        }
        flags |= kCollidedAbove;
        const float got = std::max(hit.distance - skin_, 0.0f);
        pos.y += got;
        return got;
    }

    // Moves along the ground plane, sliding along walls and up walkable slopes.
    void slide(Vec3& pos, Vec3 motion, int& flags) const {
        Vec3 remaining = motion;
        for (int i = 0; i < kSlideIterations; ++i) {
            const float len = glm::length(remaining);
            if (len < 1e-6f) return;
            Hit hit;
            if (!sweep(pos, pos + remaining, hit)) {
                pos += remaining;
                return;
            }
            const Vec3 dir = remaining / len;
            // To the contact, then back out along the surface's normal, so that the gap to it is
            // the skin whatever the angle the capsule came in at.
            pos += dir * hit.distance + hit.normal * skin_;
            Vec3 rest = remaining * (1.0f - hit.distance / len);
            if (walkable(hit.normal)) {
                rest -= hit.normal * glm::dot(rest, hit.normal);
            } else {
                flags |= kCollidedSides;
                // Walls are slid along level: a steep face is never climbed by sliding up it.
                Vec3 across(hit.normal.x, 0, hit.normal.z);
                if (glm::length(across) < 1e-4f) return;
                across = glm::normalize(across);
                rest -= across * glm::dot(rest, across);
                rest.y = 0;
            }
            // Never turned back against the move asked for (a corner).
            if (glm::dot(rest, motion) <= 0) return;
            remaining = rest;
        }
    }

    // Moves down by `fall`, or by up to `fall + snap` onto walkable ground, and says what it
    // stands on.
    void land(Vec3& pos, float fall, float snap, MoveResult& out) const {
        Hit hit;
        if (!sweep(pos, pos - Vec3(0, fall + snap + skin_, 0), hit)) {
            pos.y -= fall;
            return;
        }
        const float dropped = std::max(hit.distance - skin_, 0.0f);
        pos.y -= dropped;
        if (walkable(hit.normal)) return stand(hit.normal, out);
        out.flags |= kCollidedSides;
        // On an edge or a steep face: the rest of the fall slides off it instead of resting there.
        Vec3 rest(0, -std::max(fall - dropped, 0.0f), 0);
        Vec3 n = hit.normal;
        for (int i = 0; i < kSlideIterations; ++i) {
            rest -= n * glm::dot(rest, n);
            const float len = glm::length(rest);
            if (len < 1e-6f) return;
            if (!sweep(pos, pos + rest, hit)) {
                pos += rest;
                return;
            }
            pos += rest / len * hit.distance + hit.normal * skin_;
            if (walkable(hit.normal)) return stand(hit.normal, out);
            rest *= 1.0f - hit.distance / len;
            n = hit.normal;
        }
    }

    static void stand(Vec3 normal, MoveResult& out) {
        out.grounded = true;
        out.groundNormal = normal;
        out.flags |= kCollidedBelow;
    }

    void place(Vec3 pos) { world_.setColliderPose(self_, pos + center_, kUpright); }

private:
    PhysicsWorld& world_;
    ColliderId self_;
    ShapeDef capsule_;
    Vec3 center_;
    QueryFilter filter_;
    float skin_;
    float minGroundY_ = 0.7f;
};

}  // namespace

MoveResult moveCharacter(PhysicsWorld& world, ColliderId self, const CharacterShape& shape, Vec3 position, Vec3 motion,
                         const MoveSettings& settings, bool wasGrounded) {
    MoveResult out;
    if (!world.isValid(self) || !std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        out.position = position;
        return out;
    }
    Mover m(world, self, shape, settings);
    Vec3 pos = m.pushOut(position);

    const Vec3 along(motion.x, 0, motion.z);
    if (motion.y > 0) m.rise(pos, motion.y, out.flags);
    float lifted = 0;
    if (wasGrounded && settings.stepOffset > 0 && glm::length(along) > 1e-6f)
        lifted = m.rise(pos, settings.stepOffset, out.flags);
    // A ceiling met while lifting for a step is not a hit the caller asked for.
    if (motion.y <= 0) out.flags &= ~kCollidedAbove;
    m.slide(pos, along, out.flags);

    const float fall = lifted + std::max(-motion.y, 0.0f);
    // Walking down a step or a slope keeps to the ground rather than stepping off into the air.
    const float snap = wasGrounded && motion.y <= 0 ? std::max(settings.stepOffset, 0.0f) : 0.0f;
    m.land(pos, fall, snap, out);

    m.place(pos);
    out.position = pos;
    return out;
}

}  // namespace qv::physics
