// Drawing costs under Mesa llvmpipe, offscreen: one frame of a UI like the main menu at
// 1920x1080 (glFinish included, so the rasteriser's work is counted), with its draw calls and
// glyph atlas size as counters; and the whole program from launch to its first drawn frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/ui_renderer.h"
#include "tests/engine/render/menu_fixture.h"

extern char** environ;

namespace {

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
    renderer->draw(world, window->drawableSize());  // glyphs rasterised once, as in a running app
    glFinish();
    for (auto _ : state) {
        renderer->draw(world, window->drawableSize());
        glFinish();
    }
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["atlas_KiB"] = double(renderer->stats().glyphAtlasBytes) / 1024.0;
    state.counters["vertices"] = double(renderer->stats().vertices);
    renderer.reset();
}
BENCHMARK(BM_DrawMainMenu1080p)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The program as a user starts it: boot, the start scene, one frame drawn in a window, exit.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qv_bench_launch";
    const std::string dataArg = "--data-dir=" + data.string();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const char* argv[] = {QV_QORVATH, "--frames", "1", dataArg.c_str(), nullptr};
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        if (posix_spawn(&pid, QV_QORVATH, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start qorvath");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("qorvath --frames 1 failed");
            return;
        }
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
