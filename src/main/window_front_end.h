// The app in a window: the SDL2 window and its context, the 3D pass (with video pictures) and the
// UI renderer over it, plugged into the world's frame (events first, drawing last), and the
// screenshots a scenario asks for. The window's pointer and key events go to the UI's routing as
// they are; only full screen and closing the window are the window's own. Leans on the SDL2
// backend, the drawing layer and the UI's routing.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/ui_renderer.h"
#include "engine/render/video_renderer.h"
#include "engine/scenario/harness.h"
#include "engine/ui/ui_input.h"

namespace qv::program {

class WindowFrontEnd {
public:
    // Null, with `error` saying why, when no window can be opened.
    static std::unique_ptr<WindowFrontEnd> open(World& world, ui::UiInput& ui, std::string& error,
                                                const platform::sdl::WindowOptions& options = {});
    ~WindowFrontEnd();

    // Draws the current state again and saves it as a PNG at `path`.
    scenario::Result screenshot(const std::string& path);
    // From now on each frame, as it is drawn, is appended to the file at `path` (made, with its
    // folder, or emptied; a named pipe will do) as raw RGBA, width x height x 4 bytes a frame, the top row first.
    scenario::Result startRecording(const std::string& path);
    // Whether every frame since the start reached the file.
    scenario::Result recordingState() const;
    void stopRecording();

    render::UiRenderer& renderer() { return *renderer_; }
    render::SceneRenderer& sceneRenderer() { return *scene_; }
    platform::sdl::SdlWindow& window() { return *window_; }

private:
    class Events;

    WindowFrontEnd(World& world, ui::UiInput& ui);
    void drawFrame();

    World& world_;
    ui::UiInput& ui_;
    std::unique_ptr<platform::sdl::SdlWindow> window_;
    std::unique_ptr<render::SceneRenderer> scene_;
    std::unique_ptr<render::VideoRenderer> video_;
    std::unique_ptr<render::UiRenderer> renderer_;
    std::unique_ptr<Events> events_;
    void recordFrame();

    std::FILE* recording_ = nullptr;
    std::string recordingPath_, recordingError_;
    std::int64_t framesRecorded_ = 0;
    // The frame's event phase as it was before the window took it over.
    std::function<void()> headlessEvents_;
};

// Runs frames on the real clock until the app quits, or for `frames` frames when given.
void runOnRealClock(World& world, std::optional<std::int64_t> frames);

}  // namespace qv::program
