// Physics in the gameplay scene as the program loads it: one fixed step with the pilgrim walking
// the Tawaf circle among the scene's colliders and a ring of trigger volumes; raycasts against
// the scene (the camera guard's short probe, and a ray across the Mataf to the Kaaba); and the
// whole program walking the seven laps of the Tawaf headless, as a multiple of the game time it
// walks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/common/UIMainMenueReferene.h"
#include "app/shell/GamePlayManager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/store.h"
#include "engine/scenario/harness.h"
#include "engine/scene/physics/character_controller.h"
#include "engine/scene/physics/physics_queries.h"
#include "engine/scene/physics/physics_scene.h"
#include "engine/scene/physics/primitive_colliders.h"
#include "engine/scene/scene_manager.h"
#include "src/main/app_boot.h"

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 0.02f;
constexpr float kPace = 1.3f;

fs::path scratchFolder(const std::string& name) {
    return fs::temp_directory_path() / ("qv_bench_" + name + "_" + std::to_string(::getpid()));
}

// The app booted headless into "Makka" in free play, its first frame run.
class Makka {
public:
    explicit Makka(const std::string& name) : folder_(scratchFolder(name)) {
        qv::log::setEchoToStderr(false);
        fs::remove_all(folder_);
        qv::program::Options options;
        options.headless = true;
        options.dataDir = folder_.string();
        app_ = std::make_unique<qv::program::App>(options);
        std::string error;
        if (!app_->boot(error) || !app_->loadStartScene(error)) {
            error_ = "the app does not start: " + error;
            return;
        }
        for (int k = 0; k < 600 && !qv::app::UIMainMenueReferene::instance; ++k) app_->frame();
        app_->world().scenes().LoadScene("Makka");
        for (int k = 0; k < 600 && !qv::app::GamePlayManager::instance; ++k) app_->frame();
        app_->frame();
        pilgrim_ = app_->world().findByPath("/Pilgrims/TpsCharacter");
        if (!pilgrim_ || !pilgrim_->GetComponent<qv::CharacterController>()) error_ = "no walking pilgrim in Makka";
    }
    ~Makka() {
        app_.reset();
        qv::log::setFile("");
        qv::prefs::global().openInMemory();
        fs::remove_all(folder_);
    }

    const std::string& error() const { return error_; }
    qv::World& world() { return app_->world(); }
    qv::GameObject& pilgrim() { return *pilgrim_; }

    // The volumes a Tawaf needs round the Kaaba (lap volumes, zones, waypoint markers, the
    // information points): boxes across the circle, facing its middle.
    void addVolumeRing(int count) {
        qv::GameObject* ring = world().createObject("BenchVolumes");
        for (int k = 0; k < count; ++k) {
            const float a = 2 * glm::pi<float>() * float(k) / float(count);
            qv::GameObject* v = world().createObject("Volume" + std::to_string(k), &ring->transform(), false);
            v->transform().localPosition = {qv::scenario::kTawafRadius * std::cos(a), 1,
                                            qv::scenario::kTawafRadius * std::sin(a)};
            v->transform().localRotation = glm::angleAxis(-a, qv::kUp);
            auto* box = v->AddComponent<qv::BoxCollider>();
            box->size = {6, 2, 0.5f};
            box->isTrigger = true;
            v->SetActive(true);
        }
    }

private:
    fs::path folder_;
    std::unique_ptr<qv::program::App> app_;
    qv::GameObject* pilgrim_ = nullptr;
    std::string error_;
};

// One fixed step as the frame runs it, with the pilgrim's move of that step: he walks the
// circle at a pilgrim's pace, in and out of the volumes.
void BM_MakkaPhysicsStep(benchmark::State& state) {
    Makka makka("physics_step");
    if (!makka.error().empty()) return state.SkipWithError(makka.error().c_str());
    makka.addVolumeRing(static_cast<int>(state.range(0)));
    qv::PhysicsScene& physics = makka.world().physics();
    auto* controller = makka.pilgrim().GetComponent<qv::CharacterController>();
    makka.pilgrim().transform().setPosition({qv::scenario::kTawafRadius, 0.06f, 0});
    qv::Time::deltaTime = kStep;
    std::size_t events = 0;
    for (auto _ : state) {
        const qv::Vec3 at = makka.pilgrim().transform().position();
        const float a = std::atan2(at.z, at.x);
        controller->SimpleMove(qv::Vec3(-std::sin(a), 0, std::cos(a)) * kPace);
        physics.step(kStep);
        events += physics.world().triggerEvents().size();
        physics.dispatchTriggers();
    }
    state.counters["colliders"] = double(physics.colliderCount());
    state.counters["events_per_step"] = double(events) / double(state.iterations());
}
BENCHMARK(BM_MakkaPhysicsStep)->Arg(0)->Arg(48)->Unit(benchmark::kMicrosecond);

// The camera guard's probe: 0.4 m against the Kaaba's layer, from points round the Mataf (it
// finds nothing, as it almost always does).
void BM_MakkaRaycastGuardProbe(benchmark::State& state) {
    Makka makka("raycast_probe");
    if (!makka.error().empty()) return state.SkipWithError(makka.error().c_str());
    const int kaaba = qv::LayerMask::GetMask({"Kabba"});
    float a = 0;
    for (auto _ : state) {
        a += 0.37f;
        const qv::Vec3 from(12 * std::cos(a), 1.7f, 12 * std::sin(a));
        benchmark::DoNotOptimize(qv::Physics::Raycast(from, {std::cos(a * 3), 0, std::sin(a * 3)}, 0.4f, kaaba));
    }
}
BENCHMARK(BM_MakkaRaycastGuardProbe);

// A ray across the Mataf to the Kaaba, against every layer, from a point that moves round it.
void BM_MakkaRaycastToKaaba(benchmark::State& state) {
    Makka makka("raycast_kaaba");
    if (!makka.error().empty()) return state.SkipWithError(makka.error().c_str());
    float a = 0;
    int hits = 0;
    for (auto _ : state) {
        a += 0.37f;
        const qv::Vec3 from(30 * std::cos(a), 1.7f, 30 * std::sin(a));
        qv::RaycastHit hit;
        hits += qv::Physics::Raycast(from, qv::Vec3(0, 3, 0) - from, hit, 100, qv::Physics::AllLayers);
        benchmark::DoNotOptimize(hit.point);
    }
    state.counters["hit_share"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_MakkaRaycastToKaaba);

// The game time a headless run reports in its log ("... s of game time)"), or 0.
double gameTimeLogged(const fs::path& log) {
    std::ifstream in(log);
    std::string line;
    double seconds = 0;
    while (std::getline(in, line)) {
        const std::size_t end = line.rfind(" s of game time)");
        if (line.find("Scenario passed") == std::string::npos || end == std::string::npos) continue;
        const std::size_t begin = line.rfind(", ", end) + 2;
        seconds = std::atof(line.substr(begin, end - begin).c_str());
    }
    return seconds;
}

// The whole program, headless: boot, the menus, free play, and `walk-around 7 ccw`. Its counter
// is how many times faster than real time the run went, over the game time it played.
void BM_HeadlessSevenLaps(benchmark::State& state) {
    const fs::path data = scratchFolder("seven_laps");
    const fs::path script =
        fs::temp_directory_path() / ("qv_bench_seven_laps_" + std::to_string(::getpid()) + ".scenario");
    std::ofstream(script) << "pref-set GL int 5\npref-set CI int 0\nwait-until UIMainMenueReferene != none 5\n"
                             "frames 1\nclick /MainCanvas/MainMenuePanel/freePlayButton\n"
                             "wait-until GamePlayManager != none 5\nframes 1\nwalk-around 7 ccw\n";
    const std::string command = std::string(QV_QORVATH) + " --headless --scenario " + script.string() + " --data-dir " +
                                data.string() + " > /dev/null 2>&1";
    double ratio = 0;
    for (auto _ : state) {
        fs::remove_all(data);
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double game = gameTimeLogged(data / "qorvath.log");
        if (status != 0 || game <= 0) {
            state.SkipWithError("the seven laps did not pass");
            break;
        }
        state.SetIterationTime(wall);
        ratio = game / wall;
    }
    state.counters["times_real_time"] = ratio;
    fs::remove_all(data);
    fs::remove(script);
}
BENCHMARK(BM_HeadlessSevenLaps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

}  // namespace
