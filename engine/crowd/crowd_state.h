// The crowd's insides, shared by its source files: the walkers' flat arrays (slot order, one
// entry per walker), the grid that finds neighbours, the static shapes, and the constants of the
// walking model. Private to the crowd service.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/crowd/crowd.h"
#include "engine/crowd/spatial_grid.h"
#include "engine/crowd/static_shapes.h"
#include "engine/crowd/worker_pool.h"

namespace qv::crowd {

// The walking model's numbers (metres, seconds).
namespace model {
// How quickly a walker takes up the velocity it wants.
inline constexpr float kRelaxation = 0.5f;
// Anticipation: the power law of time to collision (strength, and the time past which a
// coming collision is ignored), capped so that an imminent one cannot fling anyone.
inline constexpr float kAnticipationStrength = 1.5f;
inline constexpr float kAnticipationHorizon = 3.0f;
inline constexpr float kMaxAvoidance = 3.0f;
// Body contact: a stiff push within this gap, then the overlap is projected out.
inline constexpr float kContactGap = 0.06f;
inline constexpr float kContactStiffness = 10.0f;
// Density is counted with a smooth kernel (1 - d^2 / R^2) of this radius R, and the weight
// found divided by the kernel's area as walkers see it. On an open plane that is pi R^2 / 2, but
// nobody stands within two body radii of anyone, where the kernel weighs most, and the nearest
// crowd in a little closer than the rest: in settled crowds of walkers of radius 0.25 m at 1 to
// 4.5 per m^2 the weight per person per m^2 measures 1.17-1.26 m^2 (1.57 would read a press of
// 3.2 as 2.5, and have it walk twice as fast as people do).
inline constexpr float kDensityRadius = 1.0f;
inline constexpr float kDensityKernelArea = 1.2f;
// A walker who has stopped in a jam still shuffles on at this share of his speed.
inline constexpr float kMinSpeedShare = 0.06f;
// Walls and posts: pushed off within this distance, looked for this far ahead.
inline constexpr float kWallRange = 0.5f;
inline constexpr float kLookAhead = 1.2f;
// A walker heeds those within this distance, or everyone within reach when the density
// kernel's disc holds fewer than kNeighbours: 6 in the disc is about 2 per m^2, above which the
// nearest are enough. (At 8, a press of 3.2 per m^2, about 10 in the disc on average, sent one
// walker in four to heed everyone 2.5 m round, and that was half the cost of a step.)
inline constexpr float kHeedRadius = 0.9f;
inline constexpr int kNeighbours = 6;
// Neighbours are listed from the grid every kListSteps steps, those within the density disc
// and this margin (a walker and his neighbour close by less than this in the steps between,
// even at a run), at most kListed of them (6 per m^2 puts about 23 within 1.1 m).
inline constexpr int kListSteps = 2;
inline constexpr float kListMargin = 0.1f;
inline constexpr int kListed = 32;
// Close neighbours kept for removing overlaps.
inline constexpr int kCloseNeighbours = 12;
// Route corners kept per walker; longer routes are asked for again from where he is.
inline constexpr int kRouteCorners = 8;
inline constexpr float kCornerReached = 0.9f;
// Hardly moving (m/s) for this long (s) on a route: ask the mesh again.
inline constexpr float kStuckSpeed = 0.05f;
inline constexpr float kStuckSeconds = 3.0f;
// Path queries in one step at most; the rest wait for the next steps.
inline constexpr int kQueriesPerStep = 24;
// The walkers are put back in the order of the floor every this many steps (3 s): in that
// time they have moved a few metres, and their order in memory still mostly follows the floor.
inline constexpr uint64_t kReorderSteps = 30;
}  // namespace model

// The cells of the coarse counts behind densityAt() (m).
inline constexpr float kDensityCell = 2.0f;

// Bits of CrowdState::flags.
enum : uint8_t {
    kStarted = 1,    // has crossed the Black Stone line once: the laps count from there
    kArmed = 2,      // has been on the far side of the Kaaba since the last lap was counted
    kNeedRoute = 4,  // the route is used up or the goal changed: ask the mesh again
    kArrived = 8,    // reached the end of the route
    kToMaqam = 16,   // leaving by way of the Maqam
};

class CrowdState {
public:
    explicit CrowdState(const CrowdConfig& c);

    CrowdConfig config;
    std::size_t n = 0;
    uint64_t steps = 0, replaced = 0;

    // Everything below about a walker is kept by his place, which changes when the walkers are
    // put in floor order (floor_order.cpp); slotOf says which of the crowd's slots (what it
    // shows: positions(), appearance()...) a place holds.
    std::vector<uint32_t> slotOf;

    // Positions: two buffers turned round each step (now, being made) and the prediction and
    // the first pass of parting between the parts of a step.
    std::array<std::vector<glm::vec2>, 2> pos;
    int curBuf = 0, nextBuf = 1;
    std::vector<glm::vec2> predicted, relaxed;
    std::array<std::vector<glm::vec2>, 2> vel;
    int curVel = 0;

    std::vector<float> radius, speed, lane, wait;
    // Seconds a walker on a route has hardly moved: pushed off his path against a pier, he asks
    // for a new one from where he is.
    std::vector<float> stuck;
    std::vector<glm::vec2> goal;
    std::vector<glm::vec2> route;  // kRouteCorners per walker
    std::vector<uint8_t> routeCount, routeAt;
    std::vector<Activity> activity;
    std::vector<uint8_t> look, laps, flags;
    std::vector<uint16_t> spawns;
    std::vector<uint32_t> close;  // kCloseNeighbours per walker, slot ids
    std::vector<uint8_t> closeCount;

    SpatialGrid grid;
    // Each walker's listed neighbours (kListed per walker, places in the grid's sorted arrays,
    // by his own place there) and their count; listed again this step when listsFresh.
    std::vector<uint32_t> neighbours;
    std::vector<uint8_t> neighbourCount;
    bool listsFresh = true, gridHasPlayer = false;
    StaticShapes shapes;
    // How far out the Kaaba and Hijr Ismail reach in each direction from the middle, by
    // pseudo-angle (hullBin).
    std::vector<float> hull;
    float hullMost = 0;  // the farthest of them
    // The Black Stone line's direction, out from the Kaaba's middle.
    glm::vec2 stoneDir{1, 0};
    std::vector<float> appearanceCumulative;

    // The user's pilgrim.
    glm::vec2 playerPos{0}, playerVel{0};
    float playerRadius = 0;

    // Coarse counts for densityAt(): [0] of the last step, read; [1] being made.
    std::array<std::vector<uint16_t>, 2> densityCells;
    glm::vec2 densityOrigin{0};
    int densityW = 0, densityH = 0;

    // Places whose walker was replaced in the step being made (their "before" is fixed up).
    std::vector<uint32_t> respawned;
    std::size_t queryCursor = 0;

    // What the crowd shows, by slot, put together between steps: positions before and after
    // the last step ([shownCur] the latest), velocities, appearance, activities and laps.
    std::array<std::vector<glm::vec2>, 2> shownPos;
    int shownCur = 0;
    std::vector<glm::vec2> shownVel;
    std::vector<uint8_t> shownLook, shownLaps;
    std::vector<Activity> shownActivity;

    // Putting the walkers in floor order: the places that start a cycle of the reordering,
    // and marks of those already moved.
    std::vector<uint32_t> cycleStarts;
    std::vector<uint8_t> moved;

    WorkerPool pool;
    bool stepping = false;
    // While placing the first walkers: they only part, nobody walks.
    bool settling = false;
    std::atomic<std::size_t> steerNext{0}, resolveNext[2], reorderNext{0};

    const glm::vec2* cur() const { return pos[std::size_t(curBuf)].data(); }
    glm::vec2* next() { return pos[std::size_t(nextBuf)].data(); }
    // The bin of hull for a direction d (not zero) from the middle.
    std::size_t hullBin(glm::vec2 d) const;
    float hullAt(glm::vec2 d) const { return hull[hullBin(d)]; }
    // The random draw number k of the current life of the walker at `place`, the same whatever
    // the threads and wherever the walker is kept.
    float random(std::size_t place, uint32_t k) const;
    std::size_t bytes() const;
};

// The step's parts (steering.cpp, routes.cpp).
void steerRange(CrowdState& s, std::size_t begin, std::size_t end);
// The overlap pass `pass` (0, then 1) over walkers [begin, end).
void resolveRange(CrowdState& s, int pass, std::size_t begin, std::size_t end);
// After walker i moved from `from` to `to`: laps, corners reached, arrivals (his slot only).
void routeProgress(CrowdState& s, std::size_t i, glm::vec2 from, glm::vec2 to);
// New walkers for those gone out, and routes from the mesh for up to `budget` walkers, in slot
// order on one thread.
void routesAfterStep(CrowdState& s, int budget);
// A new walker in slot i: at a gate on his way in, or (at the start) already on his lane.
void spawnWalker(CrowdState& s, std::size_t i, bool atStart);
void countDensity(CrowdState& s);
// Putting the walkers' places in the order of the floor's cells: the order found (in the
// grid, which must then be built again), then the arrays moved to it, any share of them on
// each thread.
void planFloorOrder(CrowdState& s);
inline constexpr std::size_t kFloorOrderArrays = 17;
void moveToFloorOrder(CrowdState& s, std::size_t beginArray, std::size_t endArray);
// What the crowd shows, put together from the walkers' places.
void gatherShown(CrowdState& s);
// The direction a walker wants to go, from his route, before anyone is avoided.
glm::vec2 routeDirection(const CrowdState& s, std::size_t i, glm::vec2 p);

}  // namespace qv::crowd
