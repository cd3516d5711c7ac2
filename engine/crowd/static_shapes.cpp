// Obstacles: their distance functions, the Haram's own (the Kaaba, Hijr Ismail's wall, the
// Maqam), and the grid that lists them near each cell.
#include "engine/crowd/static_shapes.h"

#include <algorithm>
#include <cmath>

namespace qv::crowd {

namespace {

// Distance to a box centred on the origin with half size h, and the way out of it.
float boxDistance(glm::vec2 local, glm::vec2 h, glm::vec2& away) {
    const glm::vec2 q = glm::abs(local) - h;
    const glm::vec2 sign(local.x < 0 ? -1.0f : 1.0f, local.y < 0 ? -1.0f : 1.0f);
    if (q.x > 0 || q.y > 0) {
        const glm::vec2 outside = glm::max(q, glm::vec2(0));
        const float d = glm::length(outside);
        away = outside * sign / d;
        return d;
    }
    // Inside: out through the nearest face.
    away = q.x > q.y ? glm::vec2(sign.x, 0) : glm::vec2(0, sign.y);
    return std::max(q.x, q.y);
}

float capsuleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius, glm::vec2& away) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 d = p - (a + ab * t);
    const float len = glm::length(d);
    away = len > 1e-6f ? d / len : (len2 > 0 ? glm::normalize(glm::vec2(-ab.y, ab.x)) : glm::vec2(1, 0));
    return len - radius;
}

// A one-sided edge: distance on the floor's side, negative within `depth` straight behind it.
// Beside its ends it is only a distance: round a post's corner the floor lies behind the line
// of the face next to it.
float edgeDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float depth, glm::vec2& away) {
    const float d = capsuleDistance(p, a, b, 0, away);
    const glm::vec2 ab = b - a;
    const float side = ab.x * (p.y - a.y) - ab.y * (p.x - a.x);
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? glm::dot(p - a, ab) / len2 : -1.0f;
    if (side >= 0 || d >= depth || t <= 0 || t >= 1) return d;
    away = glm::vec2(-ab.y, ab.x) / std::sqrt(len2);
    return -d;
}

}  // namespace

Obstacle Obstacle::edge(glm::vec2 from, glm::vec2 to, float depth) {
    return {Shape::Edge, from, to, depth, 0};
}

Obstacle Obstacle::box(glm::vec2 centre, glm::vec2 halfSize, float angle) {
    return {Shape::Box, centre, halfSize, 0, angle};
}
Obstacle Obstacle::circle(glm::vec2 centre, float radius) {
    return {Shape::Capsule, centre, centre, radius, 0};
}
Obstacle Obstacle::wall(glm::vec2 from, glm::vec2 to, float halfThickness) {
    return {Shape::Capsule, from, to, halfThickness, 0};
}

float Obstacle::distance(glm::vec2 p) const {
    glm::vec2 away;
    if (shape == Shape::Capsule) return capsuleDistance(p, a, b, radius, away);
    if (shape == Shape::Edge) return edgeDistance(p, a, b, radius, away);
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec2 d = p - a;
    return boxDistance({c * d.x + s * d.y, -s * d.x + c * d.y}, b, away);
}

std::vector<Obstacle> HaramLayout::obstacles() const {
    std::vector<Obstacle> out{Obstacle::box(kaabaCentre, kaabaHalfSize)};
    if (hijrOuter > hijrInner) {
        // The half circle as short straight pieces of the wall's thickness, and its two ends.
        const float mid = (hijrInner + hijrOuter) / 2, half = (hijrOuter - hijrInner) / 2;
        constexpr int kPieces = 16;
        for (int k = 0; k < kPieces; ++k) {
            const float a0 = 3.14159265f * float(k) / kPieces, a1 = 3.14159265f * float(k + 1) / kPieces;
            out.push_back(Obstacle::wall(hijrCentre + glm::vec2(std::cos(a0), std::sin(a0)) * mid,
                                         hijrCentre + glm::vec2(std::cos(a1), std::sin(a1)) * mid, half));
        }
        // The straight ends, carried on across the openings to the Kaaba's face: the crowd goes
        // round Hijr Ismail, never through it (a lap through it does not count).
        for (float side : {-1.0f, 1.0f})
            out.push_back(Obstacle::wall({hijrCentre.x + side * mid, kaabaCentre.y + kaabaHalfSize.y},
                                         {hijrCentre.x + side * mid, hijrCentre.y}, half));
    }
    if (maqamRadius > 0) out.push_back(Obstacle::circle(maqam, maqamRadius));
    return out;
}

void StaticShapes::build(const std::vector<Obstacle>& obstacles, glm::vec2 min, glm::vec2 max, float cell,
                         float reach) {
    shapes_.clear();
    for (const Obstacle& o : obstacles)
        shapes_.push_back({o.shape, o.a, o.b, o.radius, std::cos(o.angle), std::sin(o.angle)});
    origin_ = min;
    inverse_ = 1 / cell;
    w_ = std::max(1, int(std::ceil((max.x - min.x) * inverse_)));
    h_ = std::max(1, int(std::ceil((max.y - min.y) * inverse_)));
    // A shape is listed for a cell when it comes within reach of the cell's middle, give or
    // take the cell's half diagonal.
    const float within = reach + cell * 0.7072f;
    std::vector<std::vector<uint32_t>> lists(std::size_t(w_) * std::size_t(h_));
    for (uint32_t k = 0; k < shapes_.size(); ++k) {
        const Shape& s = shapes_[k];
        const float extent = s.kind == Obstacle::Shape::Box ? glm::length(s.b) : s.radius;
        const glm::vec2 lo = glm::min(s.a, s.kind == Obstacle::Shape::Box ? s.a : s.b) - extent - within;
        const glm::vec2 hi = glm::max(s.a, s.kind == Obstacle::Shape::Box ? s.a : s.b) + extent + within;
        const int x0 = std::max(0, int((lo.x - origin_.x) * inverse_)),
                  x1 = std::min(w_ - 1, int((hi.x - origin_.x) * inverse_));
        const int y0 = std::max(0, int((lo.y - origin_.y) * inverse_)),
                  y1 = std::min(h_ - 1, int((hi.y - origin_.y) * inverse_));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 middle = origin_ + (glm::vec2(float(x), float(y)) + 0.5f) * cell;
                glm::vec2 away;
                if (distance(k, middle, away) <= within) lists[std::size_t(y * w_ + x)].push_back(k);
            }
    }
    start_.assign(lists.size() + 1, 0);
    list_.clear();
    for (std::size_t c = 0; c < lists.size(); ++c) {
        list_.insert(list_.end(), lists[c].begin(), lists[c].end());
        start_[c + 1] = uint32_t(list_.size());
    }
}

std::size_t StaticShapes::cellAt(glm::vec2 p) const {
    const int x = std::clamp(int((p.x - origin_.x) * inverse_), 0, w_ - 1);
    const int y = std::clamp(int((p.y - origin_.y) * inverse_), 0, h_ - 1);
    return std::size_t(y * w_ + x);
}

float StaticShapes::distance(uint32_t k, glm::vec2 p, glm::vec2& away) const {
    const Shape& s = shapes_[k];
    if (s.kind == Obstacle::Shape::Capsule) return capsuleDistance(p, s.a, s.b, s.radius, away);
    if (s.kind == Obstacle::Shape::Edge) return edgeDistance(p, s.a, s.b, s.radius, away);
    const glm::vec2 d = p - s.a;
    glm::vec2 localAway;
    const float dist = boxDistance({s.cos * d.x + s.sin * d.y, -s.sin * d.x + s.cos * d.y}, s.b, localAway);
    away = {s.cos * localAway.x - s.sin * localAway.y, s.sin * localAway.x + s.cos * localAway.y};
    return dist;
}

float StaticShapes::nearest(glm::vec2 p, glm::vec2& away) const {
    float best = 1e9f;
    away = {1, 0};
    forEachNear(p, [&](float d, glm::vec2 a) {
        if (d < best) best = d, away = a;
    });
    return best;
}

std::size_t StaticShapes::bytes() const {
    return shapes_.capacity() * sizeof(Shape) + (start_.capacity() + list_.capacity()) * 4;
}

}  // namespace qv::crowd
