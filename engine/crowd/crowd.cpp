// The crowd: its arrays made once at the start, the first walkers placed and parted, and each
// step run on the workers in parts with barriers between them (the grid, the steering, two
// passes of parting bodies, then the routes), the position buffers turned round when it is done.
#include "engine/crowd/crowd.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/crowd/crowd_state.h"
#include "engine/crowd/nav_mesh.h"

namespace qv::crowd {

namespace {

constexpr float kPi = 3.14159265f;
// Passes of parting the first walkers, who are placed at random and so overlap.
constexpr int kSettlingPasses = 4;
constexpr std::size_t kChunk = 512;

uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

void check(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(std::string("crowd: ") + what);
}

void stepJob(void* context, int worker, WorkerPool& pool) {
    CrowdState& s = *static_cast<CrowdState*>(context);
    const bool reorder = !s.settling && s.steps > 0 && s.steps % model::kReorderSteps == 0;
    if (reorder) {
        if (worker == 0) {
            planFloorOrder(s);
            s.reorderNext = 0;
        }
        pool.sync();
        pool.share(s.reorderNext, kFloorOrderArrays, 1,
                   [&](std::size_t b, std::size_t e) { moveToFloorOrder(s, b, e); });
        pool.sync();
    }
    if (worker == 0) {
        // The grid is sorted again, and the neighbours listed, every few steps and whenever the
        // user's pilgrim comes or goes; in between only the places in it are brought up to date.
        const bool withPlayer = s.playerRadius > 0;
        s.listsFresh = reorder || s.settling || s.steps % model::kListSteps == 0 || withPlayer != s.gridHasPlayer;
        if (s.listsFresh)
            s.grid.build(s.cur(), s.vel[std::size_t(s.curVel)].data(), s.radius.data(), s.n, s.playerPos, s.playerVel,
                         s.playerRadius);
        else
            s.grid.refresh(s.cur(), s.vel[std::size_t(s.curVel)].data(), s.n, s.playerPos, s.playerVel);
        s.gridHasPlayer = withPlayer;
        s.steerNext = 0;
        s.resolveNext[0] = 0;
        s.resolveNext[1] = 0;
    }
    pool.sync();
    pool.share(s.steerNext, s.n + (s.playerRadius > 0 ? 1 : 0), kChunk,
               [&](std::size_t b, std::size_t e) { steerRange(s, b, e); });
    pool.sync();
    for (int pass = 0; pass < 2; ++pass) {
        pool.share(s.resolveNext[pass], s.n, kChunk,
                   [&](std::size_t b, std::size_t e) { resolveRange(s, pass, b, e); });
        pool.sync();
    }
    if (worker == 0 && !s.settling) {
        routesAfterStep(s, model::kQueriesPerStep);
        countDensity(s);
    }
}

}  // namespace

float speedShareAtDensity(float rho) {
    // Weidmann: v/v0 = 1 - exp(-gamma (1/rho - 1/rho_jam)), gamma = 1.913 per m^2.
    constexpr float kGamma = 1.913f, kJam = 5.4f;
    if (rho <= 0) return 1;
    if (rho >= kJam) return 0;
    return 1 - std::exp(-kGamma * (1 / rho - 1 / kJam));
}

CrowdState::CrowdState(const CrowdConfig& c) : config(c), n(std::size_t(c.count)) {
    if (config.bands.empty()) config.bands.push_back(RingBand{});
    slotOf.resize(n);
    for (std::size_t i = 0; i < n; ++i) slotOf[i] = uint32_t(i);
    for (auto& p : pos) p.assign(n, glm::vec2(0));
    for (auto& p : shownPos) p.assign(n, glm::vec2(0));
    shownVel.assign(n, glm::vec2(0));
    shownLook.assign(n, 0), shownLaps.assign(n, 0), shownActivity.assign(n, Activity::Tawaf);
    moved.assign(n, 0);
    cycleStarts.reserve(n / 2);
    predicted.assign(n, glm::vec2(0));
    relaxed.assign(n, glm::vec2(0));
    for (auto& v : vel) v.assign(n, glm::vec2(0));
    radius.assign(n, c.agentRadius), speed.assign(n, 0), lane.assign(n, 0), wait.assign(n, 0);
    stuck.assign(n, 0);
    goal.assign(n, glm::vec2(0));
    route.assign(n * model::kRouteCorners, glm::vec2(0));
    routeCount.assign(n, 0), routeAt.assign(n, 0);
    activity.assign(n, Activity::Tawaf);
    look.assign(n, 0), laps.assign(n, 0), flags.assign(n, 0);
    spawns.assign(n, 0);
    close.assign(n * model::kCloseNeighbours, 0), closeCount.assign(n, 0);
    neighbours.assign((n + 1) * model::kListed, 0), neighbourCount.assign(n + 1, 0);
    respawned.reserve(1024);

    const HaramLayout& l = config.layout;
    float total = 0;
    for (float w : config.appearanceWeights) appearanceCumulative.push_back(total += w);
    for (float& w : appearanceCumulative) w /= total;
    if (l.blackStone != l.kaabaCentre) stoneDir = glm::normalize(l.blackStone - l.kaabaCentre);

    // The floor the crowd can reach: the bands and the gates, and some room.
    float reach = 0;
    for (const RingBand& b : config.bands) reach = std::max(reach, b.outer);
    for (glm::vec2 g : l.gates) reach = std::max(reach, glm::length(g - l.kaabaCentre));
    reach += 8;
    const glm::vec2 lo = l.kaabaCentre - reach, hi = l.kaabaCentre + reach;
    // Cells of half the density kernel's radius: its disc is read from about twice its area.
    grid.configure(lo, hi, model::kDensityRadius / 2, n);

    std::vector<Obstacle> obstacles = l.obstacles();
    // How far the Kaaba and Hijr Ismail reach out at each angle, for the lanes to keep clear.
    // The Maqam is left out: it is walked round, not kept off by the lanes.
    std::vector<Obstacle> block;
    float farthest = 0;
    for (const Obstacle& o : obstacles) {
        if (o.shape == Obstacle::Shape::Capsule && o.a == o.b) continue;
        block.push_back(o);
        const float extent = o.shape == Obstacle::Shape::Box ? glm::length(o.b) : o.radius;
        farthest =
            std::max({farthest, glm::length(o.a - l.kaabaCentre) + extent, glm::length(o.b - l.kaabaCentre) + extent});
    }
    hull.assign(512, 0);
    for (int k = 0; k < 2048; ++k) {
        // Four rays per bin, the farthest reach kept; each marched in from past the farthest.
        const float angle = (float(k) + 0.5f) / 2048 * 2 * kPi;
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        float& reachOut = hull[hullBin(d)];
        for (float r = farthest + 0.1f; r > reachOut;) {
            const glm::vec2 p = l.kaabaCentre + d * r;
            float nearest = std::numeric_limits<float>::max();
            for (const Obstacle& o : block) nearest = std::min(nearest, o.distance(p));
            if (nearest < 0) {
                reachOut = r;
                break;
            }
            // The steps that stay nearer p than the nearest shape are all outside: passed over
            // (the same steps are taken, so the reach found is the same, at a fraction of the cost).
            const int clear = std::max(1, int(nearest / 0.1f) - 1);
            for (int j = 0; j < clear && r > reachOut; ++j) r -= 0.1f;
        }
    }
    hullMost = *std::max_element(hull.begin(), hull.end());
    obstacles.insert(obstacles.end(), config.obstacles.begin(), config.obstacles.end());
    if (config.nav)
        for (const auto& [a, b] : config.nav->boundaryEdges()) obstacles.push_back(Obstacle::edge(a, b));
    shapes.build(obstacles, lo, hi, 2.5f, model::kLookAhead + config.agentRadius + 1);

    densityOrigin = lo;
    densityW = int(std::ceil((hi.x - lo.x) / kDensityCell));
    densityH = int(std::ceil((hi.y - lo.y) / kDensityCell));
    for (auto& cells : densityCells) cells.assign(std::size_t(densityW) * std::size_t(densityH), 0);
    pool.start(config.threads);
}

float CrowdState::random(std::size_t place, uint32_t k) const {
    const uint64_t h = mix(config.seed ^ mix((uint64_t(slotOf[place]) << 20) ^ (uint64_t(spawns[place]) << 8) ^ k));
    return float(h >> 40) * (1.0f / 16777216.0f);
}

std::size_t CrowdState::bytes() const {
    auto size = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    std::size_t b = size(predicted) + size(relaxed) + size(radius) + size(speed) + size(lane) + size(wait) +
                    size(slotOf) + size(shownVel) + size(shownLook) + size(shownLaps) + size(shownActivity) +
                    size(cycleStarts) + size(moved) + size(stuck) + size(goal) + size(route) + size(routeCount) +
                    size(routeAt) + size(activity) + size(look) + size(laps) + size(flags) + size(spawns) +
                    size(close) + size(closeCount) + size(neighbours) + size(neighbourCount) + size(hull);
    for (const auto& p : pos) b += size(p);
    for (const auto& p : shownPos) b += size(p);
    for (const auto& v : vel) b += size(v);
    for (const auto& d : densityCells) b += size(d);
    return b + grid.bytes() + shapes.bytes();
}

Crowd::Crowd(const CrowdConfig& c) {
    check(c.count >= 0, "the count of walkers must not be negative");
    check(c.threads >= 1, "the crowd needs at least one thread");
    check(c.stepSeconds > 0, "the step must be longer than 0 s");
    check(c.agentRadius > 0 && c.neighbourDistance > 0, "the walkers' radius and neighbour distance must be above 0");
    check(c.minSpeed > 0 && c.maxSpeed >= c.minSpeed, "the walking speeds must be above 0, the least first");
    check(c.laps >= 1, "a Tawaf has at least one lap");
    check(!c.appearanceWeights.empty() && c.appearanceWeights.size() <= 256,
          "the mix of appearances needs 1 to 256 entries");
    float weights = 0;
    for (float w : c.appearanceWeights) check(w >= 0, "an appearance's weight must not be negative"), weights += w;
    check(weights > 0, "the mix of appearances needs a weight above 0");
    float bands = 0;
    for (const RingBand& b : c.bands)
        check(b.inner >= 0 && b.outer > b.inner && b.weight >= 0, "a band needs 0 <= inner < outer and a weight >= 0"),
            bands += b.weight;
    check(c.bands.empty() || bands > 0, "the density map needs a band with a weight above 0");

    state_ = std::make_unique<CrowdState>(c);
    CrowdState& s = *state_;
    for (std::size_t i = 0; i < s.n; ++i) spawnWalker(s, i, true);
    // Placed at random, and in no order in memory: put in the floor's order before they part.
    planFloorOrder(s);
    moveToFloorOrder(s, 0, kFloorOrderArrays);
    // Part the walkers placed on top of each other before anyone walks.
    s.settling = true;
    for (int pass = 0; pass < kSettlingPasses; ++pass) step();
    s.settling = false;
    s.steps = 0;
    for (auto& v : s.vel) std::fill(v.begin(), v.end(), glm::vec2(0));
    // Routes for the strollers placed at the start.
    s.pos[std::size_t(s.nextBuf)] = s.pos[std::size_t(s.curBuf)];
    routesAfterStep(s, int(s.n));
    countDensity(s);
    std::swap(s.densityCells[0], s.densityCells[1]);
    // Shown standing where they are, before and after.
    gatherShown(s);
    s.shownPos[std::size_t(1 - s.shownCur)] = s.shownPos[std::size_t(s.shownCur)];
}

Crowd::~Crowd() {
    if (state_ && state_->stepping) finishStep();
}

void Crowd::step() {
    beginStep();
    finishStep();
}

void Crowd::beginStep() {
    CrowdState& s = *state_;
    if (s.stepping) return;
    s.stepping = true;
    s.pool.begin(stepJob, &s);
}

void Crowd::finishStep() {
    CrowdState& s = *state_;
    if (!s.stepping) return;
    s.pool.wait();
    s.stepping = false;
    std::swap(s.curBuf, s.nextBuf);
    s.curVel = 1 - s.curVel;
    gatherShown(s);
    // A walker who has just come in starts where he is, not where his slot's last walker was.
    for (const uint32_t i : s.respawned) {
        const uint32_t slot = s.slotOf[i];
        s.shownPos[std::size_t(1 - s.shownCur)][slot] = s.shownPos[std::size_t(s.shownCur)][slot];
    }
    s.respawned.clear();
    if (!s.settling) {
        std::swap(s.densityCells[0], s.densityCells[1]);
        ++s.steps;
    }
}

std::size_t Crowd::size() const {
    return state_->n;
}
uint64_t Crowd::steps() const {
    return state_->steps;
}
float Crowd::stepSeconds() const {
    return state_->config.stepSeconds;
}
std::span<const glm::vec2> Crowd::positions() const {
    return state_->shownPos[std::size_t(state_->shownCur)];
}
std::span<const glm::vec2> Crowd::previousPositions() const {
    return state_->shownPos[std::size_t(1 - state_->shownCur)];
}
std::span<const glm::vec2> Crowd::velocities() const {
    return state_->shownVel;
}
std::span<const uint8_t> Crowd::appearance() const {
    return state_->shownLook;
}
std::span<const Activity> Crowd::activities() const {
    return state_->shownActivity;
}
std::span<const uint8_t> Crowd::lapsDone() const {
    return state_->shownLaps;
}
uint64_t Crowd::replaced() const {
    return state_->replaced;
}
std::size_t Crowd::bytesUsed() const {
    return state_->bytes();
}

void Crowd::setPlayer(glm::vec2 position, glm::vec2 velocity, float radius) {
    CrowdState& s = *state_;
    if (s.stepping) return;
    s.playerPos = position;
    s.playerVel = velocity;
    s.playerRadius = std::max(0.0f, radius);
}

float Crowd::densityAt(glm::vec2 p) const {
    const CrowdState& s = *state_;
    const std::vector<uint16_t>& cells = s.densityCells[0];
    // Bilinear between the middles of the four nearest cells.
    const glm::vec2 f = (p - s.densityOrigin) / kDensityCell - 0.5f;
    const int x0 = int(std::floor(f.x)), y0 = int(std::floor(f.y));
    const glm::vec2 t = f - glm::vec2(float(x0), float(y0));
    auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= s.densityW || y >= s.densityH) return 0.0f;
        return float(cells[std::size_t(y * s.densityW + x)]);
    };
    const float count =
        glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), t.x), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), t.x), t.y);
    return count / (kDensityCell * kDensityCell);
}

float Crowd::speedFactorAt(glm::vec2 p) const {
    return speedShareAtDensity(densityAt(p));
}

}  // namespace qv::crowd
