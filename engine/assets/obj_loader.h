// Reading Wavefront OBJ text into a Mesh: positions, normals and polygon faces (triangulated as
// fans); texture coordinates, groups, smoothing and material statements are read past. OBJ files
// are right-handed with -Z forward, as modelling tools write them; the reader mirrors Z (and
// reverses the winding) so that a model that faces forward in its tool faces +Z in the scene.
// A face without normals gets the flat normal of each triangle.
//
// The input is untrusted: every count is limited, every index checked, and a bad file is refused
// whole with the line that is wrong. No files here (mesh_library.h reads them), no GL.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/assets/mesh.h"

namespace qv::assets {

struct ObjLimits {
    std::size_t maxPositions = 1'000'000;
    std::size_t maxNormals = 1'000'000;
    std::size_t maxTriangles = 2'000'000;
    // Corners in one face; a polygon with more is almost certainly a broken file.
    std::size_t maxFaceCorners = 64;
};

// Fills `out` from the text. On failure returns false, leaves `out` empty and sets `error` to
// one line ("line 12: the face names vertex 40, but only 8 are defined above it").
bool parseObj(std::string_view text, Mesh& out, std::string& error, const ObjLimits& limits = {});

}  // namespace qv::assets
