// A scene that hands over to another at once: on its first frame it asks for the scene named
// (or numbered) in its data, and the swap happens at that frame's scene-activation point. The
// placeholder start scene uses it to open the main menu scene. Leans on the scene manager.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace qv::scenario {

class LoadSceneOnStart : public Component {
public:
    // The scene to open; when empty, the one with build number `buildIndex`.
    std::string sceneName;
    int buildIndex = -1;

    void onStart() override;
};

// Registers the engine's scenario-side components (LoadSceneOnStart).
void registerTypes();

}  // namespace qv::scenario
