// How a walker moves in one step: a social force with anticipation. Each walker wants the
// velocity his route gives at the speed the density round him allows (Weidmann's fundamental
// diagram), turns from those he would collide with soon (the power law of time to collision),
// is pushed by bodies he touches and by walls, and finally any overlap left is projected out.
//
// Why this and not velocity obstacles: on the Mataf people stand 0.5-0.6 m apart and touch.
// Velocity obstacles need a linear program per walker over his nearest neighbours and become
// infeasible in such a press (they then fall back to an approximation), at a cost that grows
// with the neighbours kept; a force model sums one term per neighbour, stays well behaved
// when everyone is in contact, and with the anticipation term still parts early around someone
// coming the other way. The projection at the end is what keeps bodies apart at 3 and more
// people per square metre, where forces alone would let them sink into each other.
//
// Every walker reads only the state before the step and writes only his own slot, so the
// result does not depend on how the walkers are shared among threads.
#include <algorithm>
#include <cmath>

#include "engine/crowd/crowd_state.h"

namespace qv::crowd {

namespace {

// The high bit of a walker's count of listed neighbours: few were near, all within reach
// are listed and heeded.
constexpr uint8_t kSparse = 0x80;

glm::vec2 normalised(glm::vec2 v) {
    const float l2 = glm::dot(v, v);
    return l2 > 1e-12f ? v / std::sqrt(l2) : glm::vec2(0);
}

glm::vec2 limited(glm::vec2 v, float most) {
    const float l2 = glm::dot(v, v);
    return l2 > most * most ? v * (most / std::sqrt(l2)) : v;
}

// Turns the wanted direction aside from walls and posts a little way ahead, so that a walker
// goes round the Maqam or a column instead of pressing into it.
// The list of shapes near p holds all those within reach of the point ahead too.
glm::vec2 aroundObstacles(const StaticShapes& shapes, StaticShapes::List near, glm::vec2 p, glm::vec2 dir,
                          float radius) {
    if (dir == glm::vec2(0) || near.empty()) return dir;
    const float clearance = radius + 0.4f;
    glm::vec2 turn(0);
    shapes.forEachIn(near, p + dir * model::kLookAhead, [&](float d, glm::vec2 away) {
        if (d >= clearance) return;
        glm::vec2 side = away - dir * glm::dot(away, dir);
        // Straight at it: pass it with it on the left, as the Tawaf keeps the Kaaba.
        if (glm::dot(side, side) < 1e-4f) side = {dir.y, -dir.x};
        turn += normalised(side) * ((clearance - d) / clearance) * 1.5f;
    });
    return normalised(dir + turn);
}

}  // namespace

void steerRange(CrowdState& s, std::size_t begin, std::size_t end) {
    const SpatialGrid& g = s.grid;
    const glm::vec2* gp = g.positions();
    const glm::vec2* gv = g.velocities();
    const float* gr = g.radii();
    const uint32_t* ids = g.ids();
    const float dt = s.config.stepSeconds;
    const float range = s.config.neighbourDistance, range2 = range * range;
    const float densityR2 = model::kDensityRadius * model::kDensityRadius;
    const float densityInv2 = 1 / densityR2;
    const float discR2 = std::min(densityR2, range2);
    const float heedR2 = std::min(model::kHeedRadius * model::kHeedRadius, range2);
    const float listR = model::kDensityRadius + model::kListMargin, listR2 = std::min(listR * listR, range2);
    glm::vec2* vNext = s.vel[std::size_t(1 - s.curVel)].data();
    const uint32_t player = s.grid.extraIndex();

    for (uint32_t k = uint32_t(begin); k < end; ++k) {
        const uint32_t i = ids[k];
        if (i >= s.n) continue;  // the user's pilgrim is not moved here
        const glm::vec2 p = gp[k], v = gv[k];
        const float r = gr[k];
        const StaticShapes::List shapesNear = s.shapes.listAt(p);
        const glm::vec2 dir =
            s.settling ? glm::vec2(0) : aroundObstacles(s.shapes, shapesNear, p, routeDirection(s, i, p), r);

        // Who is near: listed from the grid every few steps (everyone within the density
        // kernel's disc and a margin for the steps until the next listing, or everyone within
        // reach where the disc holds too few), and read again from the list in between.
        uint32_t* list = &s.neighbours[std::size_t(k) * model::kListed];
        uint8_t& listed = s.neighbourCount[k];
        if (s.listsFresh) {
            int n = 0, inDisc = 0;
            // Without branches on who is in (they would be guessed wrong half the time): every
            // candidate is written, and the counts move on only for those within.
            g.forEachRun(p, model::kDensityRadius + model::kListMargin, [&](uint32_t b, uint32_t e) {
                for (uint32_t q = b; q < e; ++q) {
                    const glm::vec2 x = p - gp[q];
                    const float d2 = glm::dot(x, x);
                    const bool other = q != k;
                    if (n < model::kListed) list[n] = q;  // past the end only when full
                    n += (d2 < listR2) & other & (n < model::kListed);
                    inDisc += (d2 < discR2) & other;
                }
            });
            bool sparse = false;
            if (inDisc < model::kNeighbours && range2 > listR2) {
                sparse = true;
                g.forEachNear(p, range, [&](uint32_t q) {
                    const glm::vec2 x = p - gp[q];
                    const float d2 = glm::dot(x, x);
                    if (d2 >= listR2 && d2 < range2 && n < model::kListed) list[n++] = q;
                });
            }
            listed = uint8_t(n | (sparse ? kSparse : 0));
        }
        // A walker heeds those within a body's length or so, who in a press are more than
        // enough, or everyone within reach where few are near. Who counts for what is sorted out
        // in passes without branches, as in the listing: in a press each test is a coin toss
        // that a guessing processor would lose every other time.
        const bool sparse = listed & kSparse;
        const int found = listed & ~kSparse;
        float weight = 0;
        uint32_t heeded[model::kListed];
        int heededN = 0;
        for (int h = 0; h < found; ++h) {
            const uint32_t q = list[h];
            const glm::vec2 x = p - gp[q];
            const float d2 = glm::dot(x, x);
            const bool counted = (d2 < discR2) & (q != player);
            weight += counted ? 1 - d2 * densityInv2 : 0.0f;
            heeded[heededN] = q;
            heededN += (d2 < heedR2) | (sparse & (d2 < range2));
        }
        glm::vec2 avoid(0), push(0);
        // One spare place: a walker is written there when the list is full and not counted.
        uint32_t closeIds[model::kCloseNeighbours + 1];
        uint32_t coming[model::kListed];
        int closeN = 0, comingN = 0;
        for (int h = 0; h < heededN; ++h) {
            const uint32_t q = heeded[h];
            const glm::vec2 x = p - gp[q];
            const float d2 = glm::dot(x, x);
            const float rs = r + gr[q];
            closeIds[closeN] = ids[q];
            closeN += (closeN < model::kCloseNeighbours) & (d2 < (rs + 0.35f) * (rs + 0.35f));
            const float touch = rs + model::kContactGap;
            const bool touching = d2 < touch * touch;
            const float d = std::sqrt(d2);
            push += x * ((touching & (d > 1e-6f)) ? model::kContactStiffness * (touch - d) / d : 0.0f);
            // Anticipation is for those ahead: someone coming up from behind is his to avoid;
            // and only for those closing in.
            const glm::vec2 u = v - gv[q];
            const float b = glm::dot(x, u);
            coming[comingN] = q;
            comingN += !touching & !s.settling & (glm::dot(x, v) <= 0) & (b < 0);
        }
        for (int h = 0; h < comingN; ++h) {
            const uint32_t q = coming[h];
            const glm::vec2 x = p - gp[q];
            const float d2 = glm::dot(x, x);
            const float rs = r + gr[q];
            // Time to collision at the present velocities.
            const glm::vec2 u = v - gv[q];
            const float a = glm::dot(u, u), b = glm::dot(x, u);
            if (a < 1e-8f) continue;
            const float c = d2 - rs * rs;
            const float disc = b * b - a * c;
            if (disc <= 0) continue;
            const float t = (-b - std::sqrt(disc)) / a;
            if (t <= 0 || t >= model::kAnticipationHorizon) continue;
            constexpr float kInvTau0 = 1 / model::kAnticipationHorizon;
            const float it = 1 / t;
            const float magnitude =
                std::min(model::kAnticipationStrength * std::exp(-t * kInvTau0) * it * it * (2 * it + kInvTau0),
                         model::kMaxAvoidance);
            avoid += normalised(x + u * t) * magnitude;
        }
        uint32_t* close = &s.close[std::size_t(i) * model::kCloseNeighbours];
        std::copy(closeIds, closeIds + closeN, close);
        s.closeCount[i] = uint8_t(closeN);

        const float rho = weight / model::kDensityKernelArea;
        const float share = std::max(model::kMinSpeedShare, speedShareAtDensity(rho));
        const glm::vec2 wanted = dir * (s.speed[i] * share);

        glm::vec2 wall(0);
        s.shapes.forEachIn(shapesNear, p, [&](float d, glm::vec2 away) {
            const float gap = d - r;
            if (gap < model::kWallRange) wall += away * (8 * (model::kWallRange - gap) / model::kWallRange);
        });

        const glm::vec2 acc = (wanted - v) / model::kRelaxation + limited(avoid, model::kMaxAvoidance) + push + wall;
        glm::vec2 nv = s.settling ? glm::vec2(0) : limited(v + acc * dt, s.speed[i] * 1.3f);
        s.predicted[i] = p + (s.settling ? acc * (dt * dt) : nv * dt);
        vNext[i] = nv;
    }
}

void resolveRange(CrowdState& s, int pass, std::size_t begin, std::size_t end) {
    const float dt = s.config.stepSeconds;
    const glm::vec2* cur = s.cur();
    // Two passes, each reading what the one before made: from the prediction to the relaxed
    // places, and from those to the step's result.
    const glm::vec2* in = pass == 0 ? s.predicted.data() : s.relaxed.data();
    glm::vec2* out = pass == 0 ? s.relaxed.data() : s.next();
    glm::vec2* vNext = s.vel[std::size_t(1 - s.curVel)].data();
    const glm::vec2 player = s.playerPos + s.playerVel * dt;
    for (std::size_t i = begin; i < end; ++i) {
        const glm::vec2 p = in[i];
        const float r = s.radius[i];
        glm::vec2 shift(0);
        const uint32_t* close = &s.close[i * model::kCloseNeighbours];
        for (int c = 0; c < s.closeCount[i]; ++c) {
            const uint32_t j = close[c];
            if (j >= s.n) continue;  // the user's pilgrim, below
            const float rs = r + s.radius[j];
            glm::vec2 x = p - in[j];
            const float d2 = glm::dot(x, x);
            if (d2 >= rs * rs) continue;
            const float d = std::sqrt(d2);
            // On top of each other: part along a direction both agree on.
            x = d < 1e-6f ? (i < j ? 1.0f : -1.0f) * glm::vec2(1, 0) : x / d;
            // Each of the two moves half the overlap.
            shift += x * ((rs - d) * 0.5f);
        }
        glm::vec2 at = p + shift;
        // The user's pilgrim does not give way: whoever would stand on him steps clear, last, so
        // that nobody else's push puts him back.
        if (s.playerRadius > 0) {
            const glm::vec2 x = at - player;
            const float rs = r + s.playerRadius, d = glm::length(x);
            if (d < rs) at = player + (d > 1e-6f ? x / d : glm::vec2(1, 0)) * rs;
        }
        s.shapes.forEachNear(at, [&](float d, glm::vec2 away) {
            if (d < r) at += away * (r - d);
        });
        out[i] = at;
        if (pass == 1 && !s.settling) {
            vNext[i] = limited((at - cur[i]) / dt, s.speed[i] * 1.3f);
            routeProgress(s, i, cur[i], at);
        }
    }
}

}  // namespace qv::crowd
