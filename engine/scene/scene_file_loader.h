// The scene file loader: scenes from JSON files under the data root (format: docs/data-format.md),
// with templates, references, assets and strict checks. read() runs on the scene reader thread
// and makes no engine object; instantiate() makes every object of the scene in the given
// (not yet loaded) scene, inactive in the hierarchy, and leaves nothing behind on failure.
//
//   world.scenes().setFileLoader(makeSceneFileLoader());
//   world.scenes().addScene("MainScne", 1, "scenes/main.json");   // data/scenes/main.json
//
// A broken file stops the load with one message: "<file>:<line>:<col>: <JSON path>: <what was
// expected>"; the scene manager logs it as "Scene 'X' failed to load: <message>".
#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene_manager.h"

namespace qv {

std::shared_ptr<SceneFileLoader> makeSceneFileLoader();

// Adds the scene `name` read from `path` (relative to the data root, or absolute), and gives
// the manager this loader first when it has none yet.
void addSceneFile(SceneManager& scenes, const std::string& name, int buildIndex, const std::string& path);

}  // namespace qv
