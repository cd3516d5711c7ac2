// Screenshots: the frame just drawn, read back from OpenGL (before it is presented, while the
// back buffer still holds it) and written as a PNG with stb_image_write. Leans on libepoxy and
// stb_image_write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/surface.h"

namespace qv::render {

struct Pixels {
    int width = 0, height = 0;
    // RGBA, the top row first.
    std::vector<std::uint8_t> rgba;
};

// The window's drawable as it stands; needs the window's context current.
Pixels readPixels(PixelSize size);

// Writes the picture; false with `error` when the file cannot be written. Creates the folder.
bool writePng(const std::string& path, const Pixels& pixels, std::string& error);

}  // namespace qv::render
