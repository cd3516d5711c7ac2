// MeshTextures: every picture decoded to RGBA and uploaded with its mipmaps.
#include "engine/render/mesh_textures.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/render/gl_texture.h"

namespace qv::render {

MeshTextures::~MeshTextures() {
    // Pictures that could not be read are in the map as 0 and have nothing to delete.
    for (auto& [path, texture] : textures_)
        if (texture) glDeleteTextures(1, &texture);
}

std::uint32_t MeshTextures::get(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    GLuint texture = 0;
    const std::string file = assets::dataRoot() + "/media/" + path;
    int w = 0, h = 0, channels = 0;
    // The 4 forces four channels whatever the file holds; `channels` only receives the file's own
    // count.
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log::error("Material: cannot read the texture " + file + " (" + stbi_failure_reason() +
                   "); the mesh is drawn in its colour");
    } else {
        texture = uploadMipmappedRgba(pixels, w, h, GL_REPEAT);
        stbi_image_free(pixels);
        // The mipmaps add about a third to the base level: 1024 by 1024 pixels count as 5592405
        // bytes rather than 4194304.
        bytes_ += std::size_t(w) * std::size_t(h) * 4 * 4 / 3;
    }
    // Failures are stored too, so the lookup at the top returns their 0 without touching the disk.
    textures_.emplace(path, texture);
    return texture;
}

}  // namespace qv::render
