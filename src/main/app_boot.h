// Booting the app the one way both the program and the app's tests do it: pick the backends,
// open the data folder, its log file and the preference store, register every type and the
// three scenes, check the scene files, then load the start scene. Leans on the engine's
// services, the scene manager, the scene file loader and the app's registration hook.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/world.h"
#include "src/main/options.h"

namespace qv::ui {
class UiInput;
}

namespace qv::program {

// The scenes of the build, by build number.
struct SceneEntry {
    const char* name;
    int buildIndex;
    const char* file;  // under the data root
};
inline constexpr SceneEntry kScenes[] = {
    {"start", 0, "scenes/start.json"},
    {"MainScne", 1, "scenes/MainScne.json"},
    {"Makka", 2, "scenes/Makka.json"},
};

// The engine's types, the scenario components and the app's, once per process.
void registerAllTypes();

class App {
public:
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Everything up to (not including) loading the start scene. False with `error` set when the
    // app cannot start: no data folder, or a scene file that does not load.
    bool boot(std::string& error);
    bool loadStartScene(std::string& error);

    World& world() { return *world_; }
    // The UI's pointer and key routing: the window feeds it, a scenario's verbs go through it.
    ui::UiInput& ui() { return *ui_; }
    const Options& options() const { return options_; }
    const std::string& dataFolder() const { return dataFolder_; }
    // One frame of the frame time.
    void frame();

private:
    bool openDataFolder(std::string& error);
    bool readScenes(std::string& error);

    Options options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<ui::UiInput> ui_;
    std::string dataFolder_;
    bool audioStarted_ = false;
};

// The whole program: options, boot, then a scenario, N frames, or frames until the app quits.
// Returns the exit status.
int runProgram(int argc, const char* const* argv);

}  // namespace qv::program
