// Pictures for images: a sprite names a picture file under the media folder; the first time it
// is drawn the file is decoded with stb_image and kept as a texture. A file that is missing or
// not a picture logs one line and draws as a flat rectangle of the image's colour. Needs a
// current OpenGL context. Leans on the data root and stb_image.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/ui_batch.h"

namespace qv::render {

struct SpriteTexture {
    std::uint32_t texture = 0;  // 0: the picture could not be read
    int width = 0, height = 0;
};

class SpriteTextures {
public:
    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // By the sprite's path, relative to the media folder of the data root.
    const SpriteTexture& get(const std::string& path);
    std::size_t bytes() const { return bytes_; }

    // The media folder: the data root's media/ unless set.
    void setMediaFolder(std::string folder) { mediaFolder_ = std::move(folder); }

private:
    std::unordered_map<std::string, SpriteTexture> textures_;
    std::string mediaFolder_;
    std::size_t bytes_ = 0;
};

}  // namespace qv::render
