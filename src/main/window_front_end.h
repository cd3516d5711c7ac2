// The app in a window: the SDL2 window and its context, the 3D pass (with video pictures) and the UI renderer over it,
// the pointer and keyboard input, plugged into the world's frame (events first, drawing last), and the
// screenshots a scenario asks for. Leans on the SDL2 backend and the drawing layer.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/ui_input.h"
#include "engine/render/ui_renderer.h"
#include "engine/render/video_renderer.h"
#include "engine/scenario/harness.h"

namespace qv::program {

class WindowFrontEnd {
public:
    // Null, with `error` saying why, when no window can be opened.
    static std::unique_ptr<WindowFrontEnd> open(World& world, std::string& error,
                                                const platform::sdl::WindowOptions& options = {});
    ~WindowFrontEnd();

    // Draws the current state again and saves it as a PNG at `path`.
    scenario::Result screenshot(const std::string& path);

    render::UiRenderer& renderer() { return *renderer_; }
    render::SceneRenderer& sceneRenderer() { return *scene_; }
    platform::sdl::SdlWindow& window() { return *window_; }

private:
    WindowFrontEnd(World& world) : world_(world) {}
    void drawFrame();

    World& world_;
    std::unique_ptr<platform::sdl::SdlWindow> window_;
    std::unique_ptr<render::SceneRenderer> scene_;
    std::unique_ptr<render::VideoRenderer> video_;
    std::unique_ptr<render::UiRenderer> renderer_;
    std::unique_ptr<render::UiInput> input_;
};

// Runs frames on the real clock until the app quits, or for `frames` frames when given.
void runOnRealClock(World& world, std::optional<std::int64_t> frames);

}  // namespace qv::program
