// The crowd on the Mataf ring: walkers of radius 0.25 m at 1.0-1.3 m/s on a 10-60 m ring round
// an 11 x 13 m block, heeding neighbours within 2.5 m, stepped 0.1 s at a time on 2 worker
// threads; at 35,000 the ring holds 3.2 people per square metre. Side by side in the same run,
// Detour's own crowd (DetourCrowd from librecast-dev) on the same ring, each walker told the
// same counter-clockwise velocity every step. Detour's crowd is run at 5,000 and 10,000 only:
// its proximity grid keeps items in 16-bit indices, which wrap past about 23,500 walkers, and
// its update() then never returns. Both report the bytes they hold per walker.
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "engine/crowd/crowd.h"
#include "engine/crowd/nav_mesh.h"
#include "tests/engine/services/crowd/crowd_fixtures.h"

namespace {

using namespace qv::crowd;

constexpr float kInner = 10, kOuter = 60, kRadius = 0.25f, kStep = 0.1f;
constexpr int kThreads = 2;
// Steps run before timing, for the walkers placed at random to part and take up their pace.
constexpr int kSettle = 20;

// The ring of the tests, at the benchmark's numbers.
CrowdConfig ring(int count) {
    CrowdConfig c = qv::crowdtest::bareRing(count, kInner, kOuter);
    c.seed = 7;
    c.threads = kThreads;
    c.stepSeconds = kStep;
    c.agentRadius = kRadius;
    c.minSpeed = 1.0f, c.maxSpeed = 1.3f;
    c.neighbourDistance = 2.5f;
    return c;
}

void BM_CrowdStep(benchmark::State& state) {
    Crowd crowd(ring(int(state.range(0))));
    for (int k = 0; k < kSettle; ++k) crowd.step();
    for (auto _ : state) crowd.step();
    state.counters["bytes_per_walker"] = double(crowd.bytesUsed()) / double(crowd.size());
    state.counters["walkers"] = double(crowd.size());
}
BENCHMARK(BM_CrowdStep)->Arg(5000)->Arg(10000)->Arg(35000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Detour's allocations counted while its crowd is made, for the bytes it holds.
std::size_t gDetourBytes = 0;
void* countingAlloc(std::size_t size, dtAllocHint) {
    auto* p = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!p) return nullptr;
    *p = size;
    gDetourBytes += size;
    return reinterpret_cast<char*>(p) + sizeof(std::max_align_t);
}
void countingFree(void* ptr) {
    if (!ptr) return;
    auto* p = reinterpret_cast<std::size_t*>(static_cast<char*>(ptr) - sizeof(std::max_align_t));
    gDetourBytes -= *p;
    std::free(p);
}

// The ring's floor as a Detour mesh: built with our builder, its tile read back from the file.
struct RingFloor {
    std::vector<unsigned char> tile;
    dtNavMesh* mesh = nullptr;
    RingFloor() {
        NavGeometry g;
        g.addBox({0, -0.05f, 0}, {kOuter + 4, 0.05f, kOuter + 4});
        g.addBox({0, 6.5f, 0}, {5.5f, 6.5f, 6.5f});
        NavBuildSettings settings;
        settings.agentRadius = kRadius;
        settings.extent = kOuter + 4;
        std::string error;
        auto nav = NavMesh::build(g, settings, error);
        const std::string path =
            (std::filesystem::temp_directory_path() / ("qv_bench_ring_" + std::to_string(::getpid()) + ".nav"))
                .string();
        if (!nav || !nav->save(path, error)) return;
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(path);
        // The file's own header (a magic word, the size and a checksum) comes before the tile.
        constexpr std::size_t kHeader = 24;
        if (bytes.size() <= kHeader) return;
        tile.assign(bytes.begin() + kHeader, bytes.end());
        mesh = dtAllocNavMesh();
        if (dtStatusFailed(mesh->init(tile.data(), int(tile.size()), 0))) dtFreeNavMesh(mesh), mesh = nullptr;
    }
    ~RingFloor() { dtFreeNavMesh(mesh); }
};

void BM_DetourCrowdStep(benchmark::State& state) {
    static RingFloor floor;
    if (!floor.mesh) {
        state.SkipWithError("the ring's floor could not be built for Detour");
        return;
    }
    const int count = int(state.range(0));
    gDetourBytes = 0;
    dtAllocSetCustom(countingAlloc, countingFree);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(count, kRadius, floor.mesh);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<float> speed;
    for (int i = 0; i < count; ++i) {
        dtCrowdAgentParams p{};
        p.radius = kRadius;
        p.height = 1.8f;
        p.maxAcceleration = 8;
        p.maxSpeed = 1.0f + 0.3f * u(rng);
        p.collisionQueryRange = 2.5f;
        p.pathOptimizationRange = 30;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 3;
        float at[3];
        do {
            const float r = std::sqrt(kInner * kInner + u(rng) * (kOuter * kOuter - kInner * kInner));
            const float a = u(rng) * 6.2831853f;
            at[0] = r * std::cos(a), at[1] = 0, at[2] = r * std::sin(a);
        } while (std::abs(at[0]) < 6 && std::abs(at[2]) < 7);
        crowd->addAgent(at, &p);
        speed.push_back(p.maxSpeed);
    }
    const std::size_t bytes = gDetourBytes;
    dtAllocSetCustom(nullptr, nullptr);
    // Each walker asks for the counter-clockwise way round at his own pace.
    auto steer = [&] {
        for (int i = 0; i < count; ++i) {
            const dtCrowdAgent* a = crowd->getAgent(i);
            const float r = std::hypot(a->npos[0], a->npos[2]);
            const float v[3] = {-a->npos[2] / r * speed[std::size_t(i)], 0, a->npos[0] / r * speed[std::size_t(i)]};
            crowd->requestMoveVelocity(i, v);
        }
    };
    for (int k = 0; k < kSettle; ++k) steer(), crowd->update(kStep, nullptr);
    for (auto _ : state) {
        steer();
        crowd->update(kStep, nullptr);
    }
    state.counters["bytes_per_walker"] = double(bytes) / double(count);
    state.counters["walkers"] = double(count);
    dtAllocSetCustom(countingAlloc, countingFree);
    dtFreeCrowd(crowd);
    dtAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_DetourCrowdStep)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
