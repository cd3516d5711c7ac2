// The SDL2 window with its OpenGL 3.3 core context (functions through libepoxy): resizable,
// landscape by default, high-DPI aware, full screen on request. Under SDL_VIDEODRIVER=offscreen
// the same window draws with no display at all (Mesa llvmpipe through EGL). Implements the
// drawing layer's Surface, including the event pump (sdl_events.cpp).
#pragma once

#include <memory>
#include <string>

#include "engine/render/surface.h"

struct SDL_Window;

namespace qv::platform::sdl {

struct WindowOptions {
    std::string title = "Qorvath";
    // Window points; a phone held sideways, the size headless runs lay the UI out on too.
    int width = render::kDefaultScreen.width;
    int height = render::kDefaultScreen.height;
    // Wait for the display's refresh when presenting; offscreen has none and ignores it.
    bool vsync = true;
};

class SdlWindow final : public render::Surface {
public:
    // Null, with `error` saying why, when SDL has no video driver or no OpenGL 3.3 context.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    render::PixelSize drawableSize() const override;
    void present() override;
    void setFullscreen(bool on) override;
    bool fullscreen() const override { return fullscreen_; }
    void setTextInput(bool on) override;
    void pumpEvents(render::EventSink& sink) override;

    // The video driver SDL picked ("x11", "wayland", "offscreen"), and the GL version string.
    const std::string& driver() const { return driver_; }
    const std::string& glVersion() const { return glVersion_; }

private:
    SdlWindow() = default;
    // Drawable pixels per window point, for pointer positions.
    Vec2 pixelsPerPoint() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
    std::string glVersion_;
    bool fullscreen_ = false;
    bool textInput_ = false;
};

// True when a window could be shown at all: a display to open one on, or SDL's offscreen
// driver asked for explicitly.
bool windowPossible();

}  // namespace qv::platform::sdl
