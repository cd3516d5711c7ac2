// Reading glTF accessors into plain arrays, with every offset, length, stride, index and type
// checked against the file before a byte is read, so that a damaged or hostile model is
// refused with a reason instead of being read out of bounds. Sparse accessors (what authoring
// tools write for blend shapes that move few vertices) are applied over their base.
// Internal to the data layer: only gltf_*.cpp include it, so the file library's types stay
// inside this folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/gltf_library.h"

namespace qv::assets::gltf {

// Element counts above this are refused: no model of the app comes near it, and it keeps the
// arithmetic far from overflowing.
inline constexpr std::size_t kMaxAccessorCount = 1u << 24;

// `components` numbers per element (1 for SCALAR, 3 for VEC3, 16 for MAT4...), as floats; the
// accessor must have that many. Integer components are turned into 0..1 (or -1..1) when the
// accessor says they are normalised, and taken as they are otherwise.
bool readFloats(const tinygltf::Model& model, int accessor, int components, std::vector<float>& out,
                std::string& error);
// Unsigned integer components (indices, joint numbers).
bool readIndices(const tinygltf::Model& model, int accessor, int components, std::vector<std::uint32_t>& out,
                 std::string& error);
// The accessor's element count, or false when `accessor` is not one of the file's.
bool accessorCount(const tinygltf::Model& model, int accessor, std::size_t& count, std::string& error);

}  // namespace qv::assets::gltf
