// The layer table: up to 32 numbered layers with names, for scene objects (GameObject::layer),
// the scene loader (a layer given by name, and a scene's layer table) and the layer masks of
// physics queries. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and
// 5 "UI" are built in; scenes and subsystems name more. Readable from any thread.
#pragma once

#include <string>
#include <string_view>

namespace qv::layers {

inline constexpr int kCount = 32;

// The layer's number, or -1 when no layer has that name.
int nameToLayer(std::string_view name);
// The layer's name, or "" when the number has none (or is out of range).
std::string layerToName(int layer);
// Names layer `layer` (0..31). False, with an error line, when the number is out of range or
// the name is empty or already names another layer; renaming a layer is allowed.
bool registerLayer(const std::string& name, int layer);
// "Default (0), TransparentFX (1), ..." for messages.
std::string describeLayers();

}  // namespace qv::layers
