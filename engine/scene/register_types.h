// Registers the scene layer's own components (cameras, the follow camera, the audio source,
// mesh renderers with their materials, the light and the render settings)
// with the type registry, under the names scene data and scenarios use. Call once at start-up.
#pragma once

namespace qv {

void registerSceneTypes();

}  // namespace qv
