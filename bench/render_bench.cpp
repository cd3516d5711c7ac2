// Drawing costs under Mesa llvmpipe, offscreen: one frame of a UI like the main menu at
// 1920x1080, one whole frame of the real main menu as the app loads it, and the drawing of the
// Haram view in free play, also at 1280x720 with its look on and off (glFinish included in all,
// so the rasteriser's work is counted), with
// draw calls, glyph atlas size and, for the Haram, the heap allocations of each pass per frame
// as counters; and the whole program from launch to its first drawn frame, to the main menu's
// first drawn frame, and headless to the main scene's first frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/common/GameConstant.h"
#include "app/common/UIMainMenueReferene.h"
#include "app/shell/GamePlayManager.h"
#include "bench/loaded_app.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/prefs/store.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/render_instances.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_tree_cache.h"
#include "src/main/app_boot.h"
#include "src/main/window_front_end.h"
#include "tests/engine/render/allocation_count.h"
#include "tests/engine/render/menu_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using qv::bench::scratch;
using qv::bench::withLoadedMainMenu;

void BM_DrawMainMenu1080p(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = qv::platform::sdl::SdlWindow::open({"bench", 1920, 1080, false}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    qv::World world;
    qv::render::testing::buildMainMenu(world);
    auto renderer = std::make_unique<qv::render::UiRenderer>();
    // The UI's tree as the window gets it: kept until the UI changes.
    qv::ui::UiTreeCache trees;
    // Glyphs rasterised once, as in a running app.
    renderer->draw(world.renderInstances(), trees.get(world, window->drawableSize()));
    glFinish();
    for (auto _ : state) {
        renderer->draw(world.renderInstances(), trees.get(world, window->drawableSize()));
        glFinish();
    }
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["atlas_KiB"] = double(renderer->stats().glyphAtlasBytes) / 1024.0;
    state.counters["vertices"] = double(renderer->stats().vertices);
    renderer.reset();
}
BENCHMARK(BM_DrawMainMenu1080p)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The real main menu: whole frames (events, update, drawing, present).
void BM_DrawLoadedMainMenu1080p(benchmark::State& state) {
    withLoadedMainMenu(state, "main_menu", [&](qv::program::App& app, qv::program::WindowFrontEnd& window) {
        for (auto _ : state) {
            app.frame();
            glFinish();
        }
        const qv::render::RenderStats& stats = window.renderer().stats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["atlas_KiB"] = double(stats.glyphAtlasBytes) / 1024.0;
        state.counters["vertices"] = double(stats.vertices);
    });
}
BENCHMARK(BM_DrawLoadedMainMenu1080p)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The Haram as free play opens it (the free-play button pressed on the main menu), drawn again
// and again as the window draws it: the 3D pass with `look`, then the game's UI over it. Counts
// the heap allocations each pass makes per frame (on the drawing thread; the GL driver's own are
// not), and the shadow map's casters.
void drawMakkaView(benchmark::State& state, const std::string& name, const qv::render::SceneRenderOptions& look,
                   int width, int height, bool walking = false) {
    withLoadedMainMenu(
        state, name,
        [&](qv::program::App& app, qv::program::WindowFrontEnd& window) {
            qv::World& world = app.world();
            if (qv::GameObject* play = world.findByPath("/MainCanvas/MainMenuePanel/freePlayButton"))
                play->GetComponent<qv::ui::Button>()->click();
            for (int k = 0; k < 600 && !qv::app::GamePlayManager::instance; ++k) app.frame();
            window.sceneRenderer().setOptions(look);
            // The loading screen goes and the meshes and pictures reach the GPU in the first frames;
            // after a second the buildings' shadows have settled into the map's still layer.
            for (int k = 0; k < 40; ++k) app.frame();
            glFinish();
            if (!qv::app::GamePlayManager::instance) {
                state.SkipWithError("the Haram never showed");
                return;
            }
            const qv::render::PixelSize size = window.window().drawableSize();
            std::size_t allocations3d = 0, allocationsUi = 0;
            qv::GameObject* pilgrim = world.findByPath("/Pilgrims/TpsCharacter");
            float step = 0.02f;
            for (auto _ : state) {
                // A step each frame, to and fro, so that the pilgrim's shadow is drawn anew.
                if (walking && pilgrim) pilgrim->transform().localPosition.x += (step = -step);
                bool drew3d = false;
                {
                    qv::testing::AllocationCount count;
                    drew3d = window.sceneRenderer().draw(world, size).cameraFound;
                    allocations3d += count.count();
                }
                {
                    qv::testing::AllocationCount count;
                    // The tree as the window takes it: from the UI's cache, built again only on a change.
                    window.renderer().draw(world.renderInstances(), app.ui().tree(), nullptr, !drew3d);
                    allocationsUi += count.count();
                }
                glFinish();
            }
            const double frames = double(state.iterations());
            state.counters["allocs_3d"] = double(allocations3d) / frames;
            state.counters["allocs_ui"] = double(allocationsUi) / frames;
            state.counters["meshes"] = window.sceneRenderer().lastFrame().drawCalls;
            state.counters["shadow_casters"] = window.sceneRenderer().lastFrame().shadowCasters;
            state.counters["ui_nodes"] = double(window.renderer().stats().nodes);
            state.counters["instances"] = double(world.renderInstances().size());
        },
        width, height);
}

void BM_DrawMakkaView(benchmark::State& state) {
    drawMakkaView(state, "makka", {}, 1920, 1080);
}
BENCHMARK(BM_DrawMakkaView)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// At 1280x720, with the look's parts switched on by the argument's bits (1 shadows, 2 pictures,
// 4 the sky's gradient, haze and tone mapping): 7 is the look as it is, 0 flat colours without
// shadows, the Haram as it was drawn before it had them, in the same run; 1, 2 and 4 say what
// each part costs. Bit 8: the pilgrim moves every frame, so the map's moving layer is drawn.
void BM_DrawMakkaView720p(benchmark::State& state) {
    const auto bits = state.range(0);
    drawMakkaView(state, "makka_720_" + std::to_string(bits), {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0}, 1280,
                  720, (bits & 8) != 0);
}
BENCHMARK(BM_DrawMakkaView720p)
    ->ArgName("look")
    ->Arg(0)
    ->Arg(7)
    ->Arg(8)
    ->Arg(15)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Runs the program with `args` and waits for it; the wall time of the whole process, in
// seconds, or a negative number (the benchmark marked as failed) when it did not pass.
double runQorvath(benchmark::State& state, const std::vector<std::string>& args) {
    std::vector<const char*> argv{QV_QORVATH};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, QV_QORVATH, nullptr, nullptr, const_cast<char**>(argv.data()), environ) != 0) {
        state.SkipWithError("cannot start qorvath");
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("qorvath failed");
        return -1;
    }
    return seconds;
}

// Times `args` once per iteration, after `warmUp` runs that are not timed.
void timeRuns(benchmark::State& state, const std::vector<std::string>& args, int warmUp) {
    for (int i = 0; i < warmUp; ++i)
        if (runQorvath(state, args) < 0) return;
    for (auto _ : state) {
        const double seconds = runQorvath(state, args);
        if (seconds < 0) break;
        state.SetIterationTime(seconds);
    }
}

// The program as a user starts it: boot, the start scene, one frame drawn in a window, exit.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    const fs::path data = scratch("launch");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        fs::remove_all(data);
        const double seconds = runQorvath(state, {"--frames", "1", "--data-dir=" + data.string()});
        if (seconds < 0) break;
        state.SetIterationTime(seconds);
    }
    fs::remove_all(data);
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A returning user's launch until the main menu's first frame is drawn (and the exit after
// it): the store already says the app ran before, so the menu shows, not the language choice.
void BM_LaunchToMainMenu(benchmark::State& state) {
    const fs::path data = scratch("launch_menu");
    const fs::path script = data / "menu.scenario";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(data);
    std::ofstream(script) << "pref-set GL int 3\nwait-until UIMainMenueReferene != none 5\nframes 1\n";
    // The untimed first run makes the store, as the user's first launch did long ago.
    timeRuns(state, {"--scenario", script.string(), "--data-dir=" + data.string()}, 1);
    fs::remove_all(data);
}
BENCHMARK(BM_LaunchToMainMenu)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Headless, a returning user: boot, the start scene and the main scene's first frame, exit.
void BM_HeadlessLaunchToMainScene(benchmark::State& state) {
    const fs::path data = scratch("launch_headless");
    fs::remove_all(data);
    timeRuns(state, {"--headless", "--frames", "4", "--data-dir=" + data.string()}, 1);
    fs::remove_all(data);
}
BENCHMARK(BM_HeadlessLaunchToMainScene)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
