// Where each walker is going: the Tawaf round his lane counter-clockwise with the laps counted
// across the Black Stone line, the way in from a gate to his lane, the way out by the Maqam or
// a gate after the last lap, and walks between gates through the arcades. Routes off the ring
// follow the navigation mesh's paths when there is one, straight lines when not. A walker who
// has gone out is replaced by a new one coming in, so the crowd keeps its size.
#include <algorithm>
#include <cmath>

#include "engine/crowd/crowd_state.h"
#include "engine/crowd/nav_mesh.h"

namespace qv::crowd {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kArrivedWithin = 1.5f;

// Draw numbers of a walker's life (CrowdState::random).
enum Draw : uint32_t {
    kLook,
    kSpeed,
    kBand,
    kLane,
    kKind,
    kAngle,
    kJitterX,
    kJitterY,
    kLapsDone,
    kExit,
    kWait,
    kNearest,
    kGoal
};

glm::vec2 unit(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

// Where p is from the Black Stone line: along it (above 0 on the Black Stone's side of the
// Kaaba) and across it (above 0 counter-clockwise of it).
glm::vec2 fromTheLine(const CrowdState& s, glm::vec2 p) {
    const glm::vec2 d = p - s.config.layout.kaabaCentre;
    return {glm::dot(d, s.stoneDir), s.stoneDir.x * d.y - s.stoneDir.y * d.x};
}

// The radius a walker keeps in direction d from the middle: his lane, or out past Hijr Ismail.
float laneAt(const CrowdState& s, std::size_t i, glm::vec2 d) {
    const float clear = s.radius[i] + 0.4f;
    if (s.lane[i] >= s.hullMost + clear) return s.lane[i];  // out past all of it
    return std::max(s.lane[i], s.hullAt(d) + clear);
}

glm::vec2 gateOf(const CrowdState& s, std::size_t i, uint32_t draw) {
    const auto& gates = s.config.layout.gates;
    const std::size_t g = std::min(gates.size() - 1, std::size_t(s.random(i, draw) * float(gates.size())));
    return gates[g] + glm::vec2(s.random(i, kJitterX) - 0.5f, s.random(i, kJitterY) - 0.5f) * 2.0f;
}

// The way out: most take the gate nearest to where they are, the others any gate.
glm::vec2 exitFrom(const CrowdState& s, std::size_t i, glm::vec2 at) {
    if (s.random(i, kNearest) >= 0.7f) return gateOf(s, i, kGoal);
    const auto& gates = s.config.layout.gates;
    std::size_t best = 0;
    for (std::size_t g = 1; g < gates.size(); ++g)
        if (glm::length(gates[g] - at) < glm::length(gates[best] - at)) best = g;
    return gates[best] + glm::vec2(s.random(i, kJitterX) - 0.5f, s.random(i, kJitterY) - 0.5f) * 2.0f;
}

// Somewhere to stroll to: a point on the circle of the gates, at a random angle.
glm::vec2 strollPoint(const CrowdState& s, std::size_t i, uint32_t draw) {
    float radius = 0;
    for (glm::vec2 g : s.config.layout.gates) radius += glm::length(g - s.config.layout.kaabaCentre);
    radius /= float(std::max<std::size_t>(1, s.config.layout.gates.size()));
    return s.config.layout.kaabaCentre + unit(s.random(i, draw) * 2 * kPi) * radius;
}

void advanceCorners(CrowdState& s, std::size_t i, glm::vec2 at) {
    const glm::vec2* corners = &s.route[i * model::kRouteCorners];
    while (s.routeAt[i] < s.routeCount[i] && glm::length(corners[s.routeAt[i]] - at) < model::kCornerReached)
        ++s.routeAt[i];
}

void planRoute(CrowdState& s, std::size_t i, glm::vec2 from, std::vector<glm::vec2>& corners) {
    s.routeAt[i] = 0;
    s.routeCount[i] = 0;
    if (!s.config.nav) return;  // straight to the goal
    if (!s.config.nav->findPath(from, s.goal[i], corners, model::kRouteCorners + 1) || corners.size() < 2) return;
    // The first corner is where the walker stands.
    const std::size_t m = std::min<std::size_t>(corners.size() - 1, model::kRouteCorners);
    for (std::size_t c = 0; c < m; ++c) s.route[i * model::kRouteCorners + c] = corners[c + 1];
    s.routeCount[i] = uint8_t(m);
}

}  // namespace

std::size_t CrowdState::hullBin(glm::vec2 d) const {
    // The "diamond angle": 0 to 4 round the circle, growing with the angle, without atan2.
    const float ax = std::abs(d.x), ay = std::abs(d.y), sum = ax + ay;
    if (sum <= 0) return 0;
    float a = d.y >= 0 ? (d.x >= 0 ? d.y / sum : 2 - d.y / sum) : (d.x < 0 ? 2 - d.y / sum : 4 + d.y / sum);
    const auto bin = std::size_t(a * 0.25f * float(hull.size()));
    return bin < hull.size() ? bin : hull.size() - 1;
}

glm::vec2 routeDirection(const CrowdState& s, std::size_t i, glm::vec2 p) {
    if (s.activity[i] == Activity::Tawaf) {
        const glm::vec2 d = p - s.config.layout.kaabaCentre;
        const float r = glm::length(d);
        const glm::vec2 out = r > 1e-3f ? d / r : glm::vec2(1, 0);
        const glm::vec2 along(-out.y, out.x);  // counter-clockwise: the angle grows
        const float target = laneAt(s, i, out);
        const float inwards = std::clamp((target - r) * 0.25f, -0.35f, 0.35f);
        return glm::normalize(along + out * inwards);
    }
    if (s.wait[i] > 0) return glm::vec2(0);
    const glm::vec2 target =
        s.routeAt[i] < s.routeCount[i] ? s.route[i * model::kRouteCorners + s.routeAt[i]] : s.goal[i];
    const glm::vec2 d = target - p;
    const float l = glm::length(d);
    return l > 1e-3f ? d / l : glm::vec2(0);
}

void routeProgress(CrowdState& s, std::size_t i, glm::vec2 from, glm::vec2 to) {
    const CrowdConfig& c = s.config;
    uint8_t& f = s.flags[i];
    if (s.activity[i] == Activity::Tawaf) {
        const glm::vec2 before = fromTheLine(s, from), after = fromTheLine(s, to);
        if (after.x < 0) f |= kArmed;  // on the far side of the Kaaba
        // Crossed the line counter-clockwise, on the Black Stone's side.
        if (before.y < 0 && after.y >= 0 && after.x > 0) {
            if (!(f & kStarted)) {
                f = uint8_t((f | kStarted) & ~kArmed);
            } else if (f & kArmed) {
                f &= uint8_t(~kArmed);
                if (++s.laps[i] >= c.laps) {
                    s.activity[i] = Activity::Leaving;
                    const glm::vec2 out = c.layout.maqam - c.layout.kaabaCentre;
                    if (c.layout.maqamRadius > 0 && s.random(i, kExit) < 0.5f) {
                        // Two rak'ahs behind the Maqam, then out: the places to pray spread over
                        // 2-12 m behind it and 6 m either side, as the crowd lets people stand.
                        const glm::vec2 back = glm::normalize(out), side(-back.y, back.x);
                        s.goal[i] = c.layout.maqam + back * (c.layout.maqamRadius + 2 + 10 * s.random(i, kJitterX)) +
                                    side * (12 * s.random(i, kJitterY) - 6);
                        f |= kToMaqam;
                    } else if (!c.layout.gates.empty()) {
                        s.goal[i] = exitFrom(s, i, to);
                    } else {
                        f |= kArrived;
                    }
                    f |= kNeedRoute;
                }
            }
        }
        return;
    }
    if (s.wait[i] > 0) {
        s.wait[i] -= c.stepSeconds;
        return;
    }
    advanceCorners(s, i, to);
    if (glm::length(to - from) < model::kStuckSpeed * c.stepSeconds) {
        if ((s.stuck[i] += c.stepSeconds) >= model::kStuckSeconds) {
            s.stuck[i] = 0;
            f |= kNeedRoute;
        }
    } else {
        s.stuck[i] = 0;
    }
    if (s.activity[i] == Activity::Joining) {
        const glm::vec2 d = to - c.layout.kaabaCentre;
        const float r = glm::length(d);
        if (std::abs(r - laneAt(s, i, d)) < 1.0f || glm::length(s.goal[i] - to) < kArrivedWithin) {
            s.activity[i] = Activity::Tawaf;
            s.laps[i] = 0;
            f &= uint8_t(~(kStarted | kArmed));
        } else if (s.routeAt[i] >= s.routeCount[i] && s.routeCount[i] > 0) {
            f |= kNeedRoute;
        }
        return;
    }
    if (glm::length(s.goal[i] - to) < kArrivedWithin) {
        if (s.activity[i] == Activity::Strolling) {
            // On to the next place: the draw number goes up with each leg.
            s.laps[i] = uint8_t(s.laps[i] + 1);
            s.goal[i] = strollPoint(s, i, kGoal + s.laps[i]);
            f |= kNeedRoute;
        } else if (f & kToMaqam) {
            f &= uint8_t(~kToMaqam);
            s.wait[i] = 15 + 25 * s.random(i, kWait);
            if (c.layout.gates.empty()) {
                f |= kArrived;
            } else {
                s.goal[i] = exitFrom(s, i, to);
                f |= kNeedRoute;
            }
        } else {
            f |= kArrived;
        }
    } else if (s.routeAt[i] >= s.routeCount[i] && s.routeCount[i] > 0) {
        f |= kNeedRoute;  // the corners kept ran out before the goal
    }
}

void spawnWalker(CrowdState& s, std::size_t i, bool atStart) {
    const CrowdConfig& c = s.config;
    ++s.spawns[i];
    const float pick = s.random(i, kLook);
    const auto look = uint8_t(std::upper_bound(s.appearanceCumulative.begin(), s.appearanceCumulative.end() - 1, pick) -
                              s.appearanceCumulative.begin());
    s.look[i] = look;
    s.speed[i] = c.minSpeed + (c.maxSpeed - c.minSpeed) * s.random(i, kSpeed);
    s.radius[i] = c.agentRadius;
    // The band by its weight, then a radius spread evenly over the band's area.
    float total = 0;
    for (const RingBand& b : c.bands) total += b.weight;
    float band = s.random(i, kBand) * total;
    RingBand chosen = c.bands.back();
    for (const RingBand& b : c.bands)
        if ((band -= b.weight) < 0) {
            chosen = b;
            break;
        }
    const float u = s.random(i, kLane);
    s.lane[i] =
        std::sqrt(chosen.inner * chosen.inner + u * (chosen.outer * chosen.outer - chosen.inner * chosen.inner));
    const bool strolls = c.nav && !c.layout.gates.empty() && s.random(i, kKind) >= c.tawafShare;
    s.flags[i] = 0;
    s.laps[i] = 0;
    s.wait[i] = 0;
    s.stuck[i] = 0;
    s.routeAt[i] = s.routeCount[i] = 0;
    s.closeCount[i] = 0;
    s.vel[std::size_t(1 - s.curVel)][i] = glm::vec2(0);
    if (atStart) s.vel[std::size_t(s.curVel)][i] = glm::vec2(0);

    glm::vec2 at;
    if (strolls) {
        s.activity[i] = Activity::Strolling;
        at = atStart ? strollPoint(s, i, kAngle) : gateOf(s, i, kAngle);
        if (c.nav) c.nav->nearestFloor(at, at, 4);
        s.goal[i] = strollPoint(s, i, kGoal);
        s.flags[i] = kNeedRoute;
    } else if (atStart || c.layout.gates.empty()) {
        // On the lane at a random angle clear of the Maqam and the walls, some laps done.
        s.activity[i] = Activity::Tawaf;
        float angle = 0;
        for (uint32_t attempt = 0; attempt < 8; ++attempt) {
            angle = s.random(i, kAngle + 16 * attempt) * 2 * kPi - kPi;
            at = c.layout.kaabaCentre + unit(angle) * laneAt(s, i, unit(angle));
            glm::vec2 away, onFloor;
            // On the floor, if there is a mesh: inside a pier the edges round it are too far off
            // to tell.
            const bool floor = !c.nav || (c.nav->nearestFloor(at, onFloor, 1) && glm::length(onFloor - at) < 0.01f);
            if (floor && s.shapes.nearest(at, away) > s.radius[i] + 0.05f) break;
            // Out of tries (a lane along a row of piers): the nearest floor will do.
            if (attempt == 7 && !floor && c.nav) c.nav->nearestFloor(at, at, 2);
        }
        if (atStart) {
            s.laps[i] = uint8_t(std::min(c.laps - 1, int(s.random(i, kLapsDone) * float(c.laps))));
            s.flags[i] = kStarted;
            if (fromTheLine(s, at).x < 0) s.flags[i] |= kArmed;
        }
    } else {
        // In at a gate, on the way to a lane a little counter-clockwise of it.
        s.activity[i] = Activity::Joining;
        at = gateOf(s, i, kAngle);
        if (c.nav) c.nav->nearestFloor(at, at, 4);
        const glm::vec2 d = at - c.layout.kaabaCentre;
        const float angle = std::atan2(d.y, d.x) + 0.25f;
        s.goal[i] = c.layout.kaabaCentre + unit(angle) * laneAt(s, i, unit(angle));
        s.flags[i] = kNeedRoute;
    }
    if (atStart) s.pos[std::size_t(s.curBuf)][i] = at;
    s.pos[std::size_t(s.nextBuf)][i] = at;
}

void routesAfterStep(CrowdState& s, int budget) {
    thread_local std::vector<glm::vec2> corners;
    corners.reserve(model::kRouteCorners + 1);
    const glm::vec2* next = s.next();
    for (std::size_t i = 0; i < s.n; ++i)
        if (s.flags[i] & kArrived) {
            spawnWalker(s, i, false);
            s.respawned.push_back(uint32_t(i));
            ++s.replaced;
        }
    if (s.n == 0) return;
    // The mesh is asked at most `budget` times a step, going on round the slots from where the
    // last step stopped; those left keep their flag and walk on as they were meanwhile.
    std::size_t i = s.queryCursor % s.n;
    for (std::size_t seen = 0; seen < s.n && budget > 0; ++seen, i = (i + 1) % s.n) {
        if (!(s.flags[i] & kNeedRoute)) continue;
        s.flags[i] &= uint8_t(~kNeedRoute);
        planRoute(s, i, next[i], corners);
        if (s.config.nav) --budget;
    }
    s.queryCursor = i;
}

void countDensity(CrowdState& s) {
    std::vector<uint16_t>& cells = s.densityCells[1];
    std::fill(cells.begin(), cells.end(), 0);
    const glm::vec2* p = s.next();
    for (std::size_t i = 0; i < s.n; ++i) {
        const int x = std::clamp(int((p[i].x - s.densityOrigin.x) / kDensityCell), 0, s.densityW - 1);
        const int y = std::clamp(int((p[i].y - s.densityOrigin.y) / kDensityCell), 0, s.densityH - 1);
        uint16_t& cell = cells[std::size_t(y * s.densityW + x)];
        if (cell < 0xffff) ++cell;
    }
}

}  // namespace qv::crowd
