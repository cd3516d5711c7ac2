// The window the drawing tests draw into: SDL's offscreen driver (Mesa llvmpipe), 640x360, so
// that every test reads pixels at the same size and needs no display.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/sdl/sdl_window.h"

namespace qv::render {

inline std::unique_ptr<platform::sdl::SdlWindow> openOffscreenWindow(std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::sdl::WindowOptions options;
    options.width = 640;
    options.height = 360;
    return platform::sdl::SdlWindow::open(options, error);
}

}  // namespace qv::render
