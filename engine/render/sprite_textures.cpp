// SpriteTextures: decoding with stb_image (always to RGBA) and uploading with mipmaps, so that a
// large picture shown small stays smooth.
#include "engine/render/sprite_textures.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/render/gl_texture.h"

namespace qv::render {

// Needs the GL context still current; unreadable pictures hold 0 and are skipped.
SpriteTextures::~SpriteTextures() {
    for (auto& [path, t] : textures_)
        if (t.texture) glDeleteTextures(1, &t.texture);
}

// Failures are cached too, so a bad path is tried and logged once. The key is the path alone:
// changing the media folder later does not reload it. References stay valid as the map grows.
const SpriteTexture& SpriteTextures::get(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    SpriteTexture t;
    const std::string folder = mediaFolder_.empty() ? assets::dataRoot() + "/media" : mediaFolder_;
    const std::string file = folder + "/" + path;
    int w = 0, h = 0, channels = 0;
    // The 4 forces RGBA; `channels` only receives the file's own count.
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log::error("Image: cannot read the picture " + file + " (" + stbi_failure_reason() + ")");
    } else {
        t.texture = uploadMipmappedRgba(pixels, w, h, GL_CLAMP_TO_EDGE);
        stbi_image_free(pixels);
        t.width = w;
        t.height = h;
        // Four bytes a pixel, plus a third for the mipmaps: 256 by 256 counts 349525. Casting
        // first keeps the product out of int.
        bytes_ += std::size_t(w) * h * 4 * 4 / 3;
    }
    return textures_.emplace(path, t).first->second;
}

}  // namespace qv::render
