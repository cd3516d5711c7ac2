// SdlWindow: the window and context. The context is asked for as 3.3 core, which every desktop
// driver and llvmpipe give (or better); libepoxy then resolves the GL functions lazily.
#include "engine/platform/sdl/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace qv::platform::sdl {

bool windowPossible() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "offscreen") == 0) return true;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
    // Touches arrive as finger events; the copies SDL would also send as mouse events would
    // press every button twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL cannot start its video driver: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    self->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No depth buffer: the UI needs none, and a software rasteriser (llvmpipe) writes flat
    // shapes far faster into a framebuffer without one. The 3D pass brings its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!self->window_) {
        error = std::string("SDL cannot open a window (driver ") + self->driver_ + "): " + SDL_GetError();
        return nullptr;
    }
    // A phone held upright would squeeze the menu; below this the layout stops being readable.
    SDL_SetWindowMinimumSize(self->window_, 640, 360);
    self->context_ = SDL_GL_CreateContext(self->window_);
    if (!self->context_) {
        error = std::string("no OpenGL 3.3 core context (driver ") + self->driver_ + "): " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(self->window_, self->context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    self->glVersion_ = version ? version : "";
    SDL_StopTextInput();
    log::info("Window " + std::to_string(options.width) + "x" + std::to_string(options.height) + " on " +
              self->driver_ + ", OpenGL " + self->glVersion_);
    return self;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

render::PixelSize SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

Vec2 SdlWindow::pixelsPerPoint() const {
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return {1, 1};
    return {float(pw) / float(w), float(ph) / float(h)};
}

void SdlWindow::present() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    // Desktop full screen keeps the display mode, so switching is instant and safe to repeat.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::error(std::string("Window: full screen could not be ") + (on ? "entered: " : "left: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

void SdlWindow::setTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace qv::platform::sdl
