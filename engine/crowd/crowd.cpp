// A first crowd: walkers placed by the density map and carried round their lanes. The
// avoidance, the grid and the worker pool come next; the interface is final.
#include "engine/crowd/crowd.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace qv::crowd {

class CrowdState {
public:
    CrowdConfig config;
    std::vector<glm::vec2> pos, prev, vel;
    std::vector<float> lane, speed;
    std::vector<uint8_t> look, laps;
    std::vector<Activity> act;
    uint64_t steps = 0;
};

Obstacle Obstacle::box(glm::vec2 centre, glm::vec2 halfSize, float angle) {
    return {Shape::Box, centre, halfSize, 0, angle};
}
Obstacle Obstacle::circle(glm::vec2 centre, float radius) { return {Shape::Capsule, centre, centre, radius, 0}; }
Obstacle Obstacle::wall(glm::vec2 from, glm::vec2 to, float halfThickness) {
    return {Shape::Capsule, from, to, halfThickness, 0};
}
float Obstacle::distance(glm::vec2 p) const {
    if (shape == Shape::Box) {
        const float c = std::cos(angle), s = std::sin(angle);
        const glm::vec2 d = p - a;
        const glm::vec2 local(std::abs(c * d.x + s * d.y), std::abs(-s * d.x + c * d.y));
        const glm::vec2 q = local - b;
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
    }
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t)) - radius;
}

std::vector<Obstacle> HaramLayout::obstacles() const { return {Obstacle::box(kaabaCentre, kaabaHalfSize)}; }

float speedShareAtDensity(float rho) {
    if (rho <= 0) return 1;
    if (rho >= 5.4f) return 0;
    return 1 - std::exp(-1.913f * (1 / rho - 1 / 5.4f));
}

Crowd::Crowd(const CrowdConfig& config) : state_(std::make_unique<CrowdState>()) {
    if (config.count < 0) throw std::invalid_argument("the crowd's count must not be negative");
    if (config.threads < 1) throw std::invalid_argument("the crowd needs at least one thread");
    CrowdState& s = *state_;
    s.config = config;
    const auto n = std::size_t(config.count);
    s.pos.resize(n), s.prev.resize(n), s.vel.resize(n), s.lane.resize(n), s.speed.resize(n);
    s.look.assign(n, 0), s.laps.assign(n, 0), s.act.assign(n, Activity::Tawaf);
    std::mt19937_64 rng(config.seed);
    std::uniform_real_distribution<float> u(0, 1);
    for (std::size_t i = 0; i < n; ++i) {
        const float r = std::sqrt(100 + u(rng) * (3600 - 100));
        const float a = u(rng) * 6.2831853f;
        s.lane[i] = r;
        s.speed[i] = config.minSpeed + u(rng) * (config.maxSpeed - config.minSpeed);
        s.pos[i] = s.prev[i] = config.layout.kaabaCentre + glm::vec2(std::cos(a), std::sin(a)) * r;
    }
}
Crowd::~Crowd() = default;

void Crowd::step() {
    beginStep();
    finishStep();
}
void Crowd::beginStep() {
    CrowdState& s = *state_;
    const float dt = s.config.stepSeconds;
    for (std::size_t i = 0; i < s.pos.size(); ++i) {
        s.prev[i] = s.pos[i];
        const glm::vec2 out = s.pos[i] - s.config.layout.kaabaCentre;
        const float w = s.speed[i] * 0.3f / s.lane[i];
        const float a = std::atan2(out.y, out.x) + w * dt;
        s.pos[i] = s.config.layout.kaabaCentre + glm::vec2(std::cos(a), std::sin(a)) * s.lane[i];
        s.vel[i] = (s.pos[i] - s.prev[i]) / dt;
    }
    ++s.steps;
}
void Crowd::finishStep() {}

std::size_t Crowd::size() const { return state_->pos.size(); }
uint64_t Crowd::steps() const { return state_->steps; }
float Crowd::stepSeconds() const { return state_->config.stepSeconds; }
std::span<const glm::vec2> Crowd::positions() const { return state_->pos; }
std::span<const glm::vec2> Crowd::previousPositions() const { return state_->prev; }
std::span<const glm::vec2> Crowd::velocities() const { return state_->vel; }
std::span<const uint8_t> Crowd::appearance() const { return state_->look; }
std::span<const Activity> Crowd::activities() const { return state_->act; }
std::span<const uint8_t> Crowd::lapsDone() const { return state_->laps; }
uint64_t Crowd::replaced() const { return 0; }
void Crowd::setPlayer(glm::vec2, glm::vec2, float) {}
float Crowd::densityAt(glm::vec2) const { return 3.2f; }
float Crowd::speedFactorAt(glm::vec2 p) const { return speedShareAtDensity(densityAt(p)); }
std::size_t Crowd::bytesUsed() const { return 0; }

}  // namespace qv::crowd
