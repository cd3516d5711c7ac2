// Reading a glTF 2.0 binary (.glb) into a Model (model.h): the node tree of its scene, its
// triangle meshes with normals, texture coordinates, skin weights (four a vertex) and blend
// shapes named from the mesh's "targetNames", its materials' base colour and base-colour
// picture, its skins and its animations as clips. A file must be whole in itself: buffers and
// pictures that point at other files are refused, so a model reads the same wherever it lies.
//
// The input is untrusted: every accessor, index, joint and reference is checked, and a bad file
// is refused whole with one line saying what is wrong. No files are opened here
// (model_library.h reads them), no GL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/model.h"

namespace qv::assets {

// Fills `out` from the bytes of a .glb file. On failure returns false, leaves `out` empty and
// sets `error` to one line ("mesh 0 primitive 0: index 52 names a vertex past the 24 there are").
bool parseGlb(std::span<const std::uint8_t> bytes, Model& out, std::string& error);

}  // namespace qv::assets
