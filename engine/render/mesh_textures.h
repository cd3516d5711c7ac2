// The pictures materials name, as GL textures: a path under the media folder is decoded with
// stb_image the first time a mesh asks for it and kept, repeating and mipmapped (a floor's
// marble seen far off stays calm). A file that is missing or not a picture logs one line and
// gives 0, so the mesh is drawn in its colour; it is not tried again. Needs a current OpenGL
// context for get() and destruction. Leans on the data root and stb_image.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace qv::render {

class MeshTextures {
public:
    MeshTextures() = default;
    ~MeshTextures();
    MeshTextures(const MeshTextures&) = delete;
    MeshTextures& operator=(const MeshTextures&) = delete;

    // The texture of `path` ("textures/kiswa.png"), or 0 when it cannot be read.
    std::uint32_t get(const std::string& path);
    std::size_t bytes() const { return bytes_; }

private:
    std::unordered_map<std::string, std::uint32_t> textures_;
    std::size_t bytes_ = 0;
};

}  // namespace qv::render
