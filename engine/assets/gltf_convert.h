// What the glTF reader's parts share: the mirror from the file's right-handed space into the
// scenes' left-handed one (X turned round), and the reading of animations into clips.
// Internal to the data layer, like gltf_accessor.h.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/gltf_library.h"

#include "engine/assets/model.h"

namespace qv::assets::gltf {

inline Vec3 mirrored(Vec3 v) {
    return {-v.x, v.y, v.z};
}
// A rotation seen in the mirror turns the other way about Y and Z.
inline Quat mirrored(Quat q) {
    return Quat(q.w, q.x, -q.y, -q.z);
}
// S * m * S with S the mirror: a matrix that maps mirrored points to mirrored points.
inline glm::mat4 mirrored(const glm::mat4& m) {
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), Vec3(-1, 1, 1));
    return s * m * s;
}

// The file's animations as clips over `model`'s nodes; `nodeOf` maps the file's node numbers
// to the model's (-1: not in the model). Blend-shape weights become 0..100.
bool readClips(const tinygltf::Model& file, const std::vector<int>& nodeOf, Model& model, std::string& error);

}  // namespace qv::assets::gltf
