// The meshes MeshRenderers draw, shared by everyone who names them: the built-in shapes, made
// once, and meshes loaded from Wavefront OBJ files under the data root ("media/models/x.obj"),
// read once per path. A file that cannot be used logs one error line and is not tried again
// until the cache is cleared, so a bad file costs one line, not one per frame. No GL here: the
// GPU copies are the drawing layer's.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/assets/mesh.h"
#include "engine/assets/mesh_builder.h"

namespace qv::assets {

// A model bigger than this is not a stand-in model but a mistake.
inline constexpr std::size_t kMaxMeshFileBytes = 64u << 20;

std::shared_ptr<const Mesh> builtInMesh(PrimitiveType type);

// The mesh at `path` (relative to the data root, ending in .obj), or null after one error line
// "Mesh 'media/models/x.obj' could not be loaded: <why>" the first time.
std::shared_ptr<const Mesh> loadMesh(const std::string& path);

// Forgets loaded meshes and failures (tests, or after the data files changed).
void clearMeshCache();

}  // namespace qv::assets
