// The crowd's costs in the real app under Mesa llvmpipe, offscreen at 1280x720: the drawing of
// the Haram in free play with 35,000 pilgrims and with none, side by side in one run, from the
// follow camera behind the pilgrim on the Mataf and from the free camera high above (CPU per
// frame, the rasteriser's threads included through glFinish; the draw calls, the agents at each
// level of detail and the heap allocations per frame as counters); and entering "Makka" from
// the main menu with the crowd and without: the time until its first frame is drawn.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>

#include "app/shell/CameraManagers.h"
#include "app/shell/GamePlayManager.h"
#include "app/shell/GameSceneManager.h"
#include "bench/loaded_app.h"
#include "engine/scene/crowd/crowd_root.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "tests/engine/render/allocation_count.h"

namespace {

using qv::bench::withLoadedMainMenu;

constexpr int kPeak = 35000;

// Clicks free play on the main menu and runs frames until the Haram's first frame is drawn.
bool enterFreePlay(qv::program::App& app) {
    if (qv::GameObject* play = app.world().findByPath("/MainCanvas/MainMenuePanel/freePlayButton"))
        play->GetComponent<qv::ui::Button>()->click();
    for (int k = 0; k < 600 && !qv::app::GamePlayManager::instance; ++k) app.frame();
    // The manager's first frame switches the crowd on; the next one draws it.
    for (int k = 0; k < 2; ++k) app.frame();
    glFinish();
    return qv::app::GamePlayManager::instance != nullptr;
}

bool crowdAsAsked(qv::World& world, int crowd) {
    qv::GameObject* root = world.findByPath("/Haram/npcElments");
    qv::CrowdRoot* c = root ? root->GetComponent<qv::CrowdRoot>() : nullptr;
    return c && c->agents() == crowd;
}

// BM_DrawMakkaCrowd/crowd:N/above:0|1.
void BM_DrawMakkaCrowd(benchmark::State& state) {
    const int crowd = int(state.range(0));
    const bool above = state.range(1) != 0;
    withLoadedMainMenu(
        state, "crowd_draw",
        [&](qv::program::App& app, qv::program::WindowFrontEnd& window) {
            qv::World& world = app.world();
            if (!enterFreePlay(app)) {
                state.SkipWithError("the Haram never showed");
                return;
            }
            if (!crowdAsAsked(world, crowd)) {
                state.SkipWithError("the crowd is not the size asked for");
                return;
            }
            if (above) {
                qv::app::CameraManagers::instance->SetActiveNextCamera(1);
                qv::Transform& eye = world.findByPath("/Cameras/FreeCamera")->transform();
                // Behind the Mataf's edge, high up, looking down across the whole ring.
                eye.setPosition({0, 60, 80});
                eye.setRotation(qv::quatFromEulerDegrees({35, 180, 0}));
            }
            // A few of the crowd's steps, so that it walks and faces where it goes.
            for (int k = 0; k < 20; ++k) app.frame();
            glFinish();
            const qv::render::PixelSize size = window.window().drawableSize();
            std::size_t allocations = 0;
            for (auto _ : state) {
                bool drew3d = false;
                {
                    qv::testing::AllocationCount count;
                    drew3d = window.sceneRenderer().draw(world, size).cameraFound;
                    allocations += count.count();
                }
                window.renderer().draw(world.renderInstances(), app.ui().tree(), nullptr, !drew3d);
                glFinish();
            }
            state.counters["allocs_3d"] = double(allocations) / double(state.iterations());
            state.counters["draw_calls"] = window.sceneRenderer().lastFrame().drawCalls;
        },
        1280, 720, crowd);
}
BENCHMARK(BM_DrawMakkaCrowd)
    ->ArgsProduct({{0, kPeak}, {0, 1}})
    ->ArgNames({"crowd", "above"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// From the click on free play to the Haram's first drawn frame, the crowd built on the way;
// back to the main menu between runs, untimed.
void BM_EnterMakkaToFirstFrame(benchmark::State& state) {
    const int crowd = int(state.range(0));
    withLoadedMainMenu(
        state, "crowd_enter",
        [&](qv::program::App& app, qv::program::WindowFrontEnd&) {
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                const bool entered = enterFreePlay(app);
                state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                if (!entered || !crowdAsAsked(app.world(), crowd)) {
                    state.SkipWithError("the Haram never showed with the crowd asked for");
                    return;
                }
                qv::app::GameSceneManager::instance->OpenScene("MainScne");
                for (int k = 0; k < 600 && qv::app::GamePlayManager::instance; ++k) app.frame();
                for (int k = 0; k < 3; ++k) app.frame();
            }
        },
        1280, 720, crowd);
}
BENCHMARK(BM_EnterMakkaToFirstFrame)
    ->Arg(0)
    ->Arg(kPeak)
    ->ArgName("crowd")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
