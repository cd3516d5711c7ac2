// The models that skinned mesh renderers draw, read once per path from glTF binaries under the
// data root ("media/models/pilgrim_male.glb") and shared by every renderer that names them. A
// file that cannot be used logs one error line naming it and is not tried again until the cache
// is cleared, so a bad file costs one line, not one per frame, and the scene still loads.
// No GL here: the GPU copies are the drawing layer's.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/model.h"

namespace qv::assets {

// The model at `path` (relative to the data root, ending in .glb), or null after one error line
// "Model 'media/models/x.glb' could not be loaded: <why>" the first time.
std::shared_ptr<const Model> loadModel(const std::string& path);

// Reads the model file at `fullPath` without the cache: false with `error` starting with the
// file's name.
bool readModelFile(const std::string& fullPath, Model& out, std::string& error);

// Forgets loaded models and failures (tests, or after the data files changed).
void clearModelCache();

}  // namespace qv::assets
