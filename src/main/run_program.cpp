// The program's course: read the command line, boot, then play a scenario, run N frames, or run
// until the app asks to quit.
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/quit.h"
#include "engine/core/time.h"
#include "engine/net/messaging.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/scenario/runner.h"
#include "src/main/app_boot.h"
#include "src/main/window_front_end.h"

namespace qv::program {
namespace {

// Turns the command line into one run of the app and its exit code. runProgram parses the options,
// loads the scenario if one is named, boots the App and, unless the run is headless, opens a
// WindowFrontEnd on the app's world and UI, so the boot has to come first. Control then goes to
// playScenario, where a Runner drives the app through a Harness, or to runFrames, which loads the
// start scene and steps frames itself. A failure on the way prints or logs its reason and returns
// a status at once.
constexpr const char* kHeadlessHint =
    "To run without a window: qorvath --headless [--scenario FILE] [--frames N] [--data-dir DIR]\n"
    "To draw without a display: SDL_VIDEODRIVER=offscreen qorvath ...\n";

int printErrors(const std::vector<std::string>& errors, int status) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return status;
}

int playScenario(App& app, scenario::Script script, WindowFrontEnd* window) {
    scenario::Harness harness(app.world(), app.options().frameTime, &app.ui());
    // Without a window the harness gets neither a screenshot handler nor a recorder. The lambdas
    // keep a raw window pointer, which holds because runProgram owns the window until this
    // function has returned.
    if (window)
        harness.setScreenshotHandler(
            [&app, window](const std::string& file) { return window->screenshot(app.dataFolder() + "/" + file); });
    if (window)
        harness.setFrameRecorder({
            [&app, window](const std::string& file) { return window->startRecording(app.dataFolder() + "/" + file); },
            [window] { return window->recordingState(); },
            [window] { window->stopRecording(); },
        });
    // The scenario's push command delivers a message as the messaging service would.
    harness.setPushHandler([](const std::string& sender, const std::string& text) {
        net::messaging().postMessage(net::PushMessage{sender, text});
        return scenario::Result::pass();
    });
    scenario::Runner runner(harness, std::move(script));
    std::vector<std::string> errors;
    // The check comes ahead of play, so a script it rejects loads no scene and exits with 2, while
    // a failure during play exits with 1.
    if (!runner.check(errors)) return printErrors(errors, kExitUsage);
    scenario::Result r = runner.play([&](std::string& error) { return app.loadStartScene(error); });
    if (!r) {
        log::error("Scenario failed: " + r.message);
        return kExitFailed;
    }
    log::info("Scenario passed: " + runner.script().file + " (" + std::to_string(runner.commandsRun()) + " commands, " +
              std::to_string(harness.framesRun()) + " frames, " + Value::number(Time::time).toString() +
              " s of game time)");
    return kExitOk;
}

int runFrames(App& app, WindowFrontEnd* window) {
    std::string error;
    if (!app.loadStartScene(error)) {
        log::error(error);
        return kExitFailed;
    }
    const std::optional<std::int64_t> limit = app.options().frames;
    // The real-clock loop measures each step itself, so options.frameTime plays no part in this
    // branch.
    if (window) {
        runOnRealClock(app.world(), limit);
        return kExitOk;
    }
    // Frames run back to back here, with no sleep. A limit of 3 runs n = 0, 1 and 2, a limit of 0
    // runs none, and without a limit only a quit request ends the loop.
    for (std::int64_t n = 0; !quitRequested() && (!limit || n < *limit); ++n) app.frame();
    return kExitOk;
}

}  // namespace

int runProgram(int argc, const char* const* argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "qorvath: %s\nRun qorvath --help for the options.\n", error.c_str());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return kExitOk;
    }
    // Comes after the help branch, so --help works on a machine without a display.
    if (!options.headless && !platform::sdl::windowPossible()) {
        std::fprintf(stderr, "qorvath: there is no display to open a window on\n%s", kHeadlessHint);
        return kExitUsage;
    }
    // A broken scenario is reported before the app starts, with every bad line at once.
    scenario::Script script;
    if (options.scenario) {
        std::vector<std::string> errors;
        if (!scenario::loadScript(*options.scenario, script, errors)) return printErrors(errors, kExitUsage);
    }
    log::setDebugEnabled(options.debugLog);
    App app(options);
    if (!app.boot(error)) {
        log::error("Qorvath cannot start: " + error);
        return kExitFailed;
    }
    // Declared after app so that it is destroyed first: its destructor puts back hooks and
    // handlers in the world and UI it got from app.
    std::unique_ptr<WindowFrontEnd> window;
    if (!options.headless) {
        window = WindowFrontEnd::open(app.world(), app.ui(), error);
        if (!window) {
            std::fprintf(stderr, "qorvath: cannot open a window: %s\n%s", error.c_str(), kHeadlessHint);
            return kExitUsage;
        }
    }
    return options.scenario ? playScenario(app, std::move(script), window.get()) : runFrames(app, window.get());
}

}  // namespace qv::program
