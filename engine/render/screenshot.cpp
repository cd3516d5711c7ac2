// Screenshots. OpenGL reads rows bottom first; PNG wants them top first.
#include "engine/render/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>

namespace qv::render {

// Reads the back buffer into a bottom-up scratch copy, then flips it into the tightly packed rows
// writePng hands on. A zero or negative side returns those dimensions without pixels, which
// writePng refuses.
Pixels readPixels(PixelSize size) {
    Pixels p;
    p.width = size.width;
    p.height = size.height;
    if (size.width <= 0 || size.height <= 0) return p;
    const std::size_t row = std::size_t(size.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * std::size_t(size.height));
    // Keeps rows unpadded: under an alignment of 8, a 3-pixel row of 12 bytes would take 16 and
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    // With a height of 3, row 0 comes from row 2 and row 2 from row 0.
    for (int y = 0; y < size.height; ++y)
        std::memcpy(&p.rgba[std::size_t(y) * row], &bottomUp[std::size_t(size.height - 1 - y) * row], row);
    // The window's alpha is whatever blending left there; a screenshot is opaque.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

bool writePng(const std::string& path, const Pixels& pixels, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        error = "there is no frame to save";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure here is not reported through ec; it shows up as the write below failing.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace qv::render
