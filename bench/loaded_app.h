// What the drawing benchmarks share: a scratch folder of the process's own, and the app booted
// as the program boots it, with a window of its own, up to its main menu.
#pragma once

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/common/GameConstant.h"
#include "app/common/UIMainMenueReferene.h"
#include "engine/core/log.h"
#include "engine/prefs/store.h"
#include "src/main/app_boot.h"
#include "src/main/window_front_end.h"

namespace qv::bench {

namespace fs = std::filesystem;

// A folder of this process's own, so that benchmarks run side by side cannot share one.
inline fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / ("qv_bench_" + name + "_" + std::to_string(::getpid()));
}

// The app booted as the program boots it, for a returning user (so the menu shows rather than
// the language choice), with a window (1920x1080 unless given), the start scene handing over to
// "MainScne"; `body` runs once the main menu shows and its glyphs are made. The Haram has the
// crowd `crowd` asks for (none unless given, as in any headless run). The benchmark is skipped,
// with why, when the app does not get there.
template <class Body>
void withLoadedMainMenu(benchmark::State& state, const std::string& name, Body body, int width = 1920,
                        int height = 1080, std::optional<int> crowd = std::nullopt) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    qv::log::setEchoToStderr(false);
    const fs::path folder = scratch(name);
    fs::remove_all(folder);
    qv::program::Options options;
    // Silent audio on the engine clock; the drawing comes from the window opened below.
    options.headless = true;
    options.dataDir = folder.string();
    options.crowd = crowd;
    std::string error;
    {
        qv::program::App app(options);
        std::unique_ptr<qv::program::WindowFrontEnd> window;
        if (!app.boot(error) || !qv::prefs::global().setInt(qv::app::GameConstant::GameLunched, 3) ||
            !(window =
                  qv::program::WindowFrontEnd::open(app.world(), app.ui(), error, {"bench", width, height, false})) ||
            !app.loadStartScene(error)) {
            state.SkipWithError(("the app does not start: " + error).c_str());
        } else {
            for (int k = 0; k < 600 && !qv::app::UIMainMenueReferene::instance; ++k) app.frame();
            // The loading screen goes a frame after the scene arrives; the glyphs are made once.
            for (int k = 0; k < 5; ++k) app.frame();
            glFinish();
            if (!qv::app::UIMainMenueReferene::instance)
                state.SkipWithError("the main menu never showed");
            else
                body(app, *window);
        }
        window.reset();
    }
    qv::log::setFile("");
    qv::prefs::global().openInMemory();
    fs::remove_all(folder);
}

}  // namespace qv::bench
