// The walkers kept in the order of the floor. A step visits the walkers in the grid's order and
// reads and writes some twenty arrays at each one's place; with the places in spawn order those
// accesses jump across megabytes and wait on memory for most of the step. Every few steps the
// places are sorted by the grid's cells, so that walking the grid walks those arrays nearly
// straight through (a fifth off a step at 35,000). What the crowd shows stays by slot: slotOf
// follows each walker to his new place, and the shown arrays are put together from it.
#include <algorithm>
#include <array>

#include "engine/crowd/crowd_state.h"

namespace qv::crowd {

namespace {

// Moves data[order[k]] to data[k] for every k, in place, a cycle of the order at a time; W
// values make one walker's entry.
template <std::size_t W, class T>
void gather(T* data, const uint32_t* order, const std::vector<uint32_t>& starts) {
    for (const uint32_t start : starts) {
        std::array<T, W> held{};
        std::copy(data + std::size_t(start) * W, data + std::size_t(start) * W + W, held.begin());
        std::size_t k = start;
        for (;;) {
            const std::size_t from = order[k];
            if (from == start) {
                std::copy(held.begin(), held.end(), data + k * W);
                break;
            }
            std::copy(data + from * W, data + from * W + W, data + k * W);
            k = from;
        }
    }
}

// Every array kept by place that lasts from one step to the next (the others are written
// whole before they are read in each step). Kept in step with kFloorOrderArrays.
void gatherArray(CrowdState& s, std::size_t which, const uint32_t* order) {
    const std::vector<uint32_t>& c = s.cycleStarts;
    switch (which) {
        case 0:
            return gather<1>(s.pos[std::size_t(s.curBuf)].data(), order, c);
        case 1:
            return gather<1>(s.vel[std::size_t(s.curVel)].data(), order, c);
        case 2:
            return gather<1>(s.radius.data(), order, c);
        case 3:
            return gather<1>(s.speed.data(), order, c);
        case 4:
            return gather<1>(s.lane.data(), order, c);
        case 5:
            return gather<1>(s.wait.data(), order, c);
        case 6:
            return gather<1>(s.stuck.data(), order, c);
        case 7:
            return gather<1>(s.goal.data(), order, c);
        case 8:
            return gather<model::kRouteCorners>(s.route.data(), order, c);
        case 9:
            return gather<1>(s.routeCount.data(), order, c);
        case 10:
            return gather<1>(s.routeAt.data(), order, c);
        case 11:
            return gather<1>(s.activity.data(), order, c);
        case 12:
            return gather<1>(s.look.data(), order, c);
        case 13:
            return gather<1>(s.laps.data(), order, c);
        case 14:
            return gather<1>(s.flags.data(), order, c);
        case 15:
            return gather<1>(s.spawns.data(), order, c);
        case 16:
            return gather<1>(s.slotOf.data(), order, c);
        default:
            return;
    }
}

}  // namespace

void planFloorOrder(CrowdState& s) {
    // The grid's stable sort by cell gives the order; the user's pilgrim is left out.
    s.grid.build(s.cur(), s.vel[std::size_t(s.curVel)].data(), s.radius.data(), s.n, {}, {}, 0);
    const uint32_t* order = s.grid.ids();
    std::fill(s.moved.begin(), s.moved.end(), 0);
    s.cycleStarts.clear();
    for (std::size_t k = 0; k < s.n; ++k) {
        if (s.moved[k] || order[k] == k) continue;
        s.cycleStarts.push_back(uint32_t(k));
        for (std::size_t j = k; !s.moved[j]; j = order[j]) s.moved[j] = 1;
    }
}

void moveToFloorOrder(CrowdState& s, std::size_t begin, std::size_t end) {
    for (std::size_t a = begin; a < std::min(end, kFloorOrderArrays); ++a) gatherArray(s, a, s.grid.ids());
}

void gatherShown(CrowdState& s) {
    s.shownCur = 1 - s.shownCur;
    glm::vec2* now = s.shownPos[std::size_t(s.shownCur)].data();
    const glm::vec2* p = s.cur();
    const glm::vec2* v = s.vel[std::size_t(s.curVel)].data();
    for (std::size_t i = 0; i < s.n; ++i) {
        const uint32_t slot = s.slotOf[i];
        now[slot] = p[i];
        s.shownVel[slot] = v[i];
        s.shownLook[slot] = s.look[i];
        s.shownLaps[slot] = s.laps[i];
        s.shownActivity[slot] = s.activity[i];
    }
}

}  // namespace qv::crowd
