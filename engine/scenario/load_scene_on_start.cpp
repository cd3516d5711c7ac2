// LoadSceneOnStart and the registration of this folder's components.
#include "engine/scenario/load_scene_on_start.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace qv::scenario {

// Asks the scene manager for another scene when the component starts. The name goes first, and
// buildIndex counts only when the name is empty and the index is 0 or more; with both left at
// their defaults, an error is logged and no scene is loaded.
void LoadSceneOnStart::onStart() {
    SceneManager& scenes = World::current().scenes();
    if (!sceneName.empty()) {
        scenes.LoadScene(sceneName);
    } else if (buildIndex >= 0) {
        scenes.LoadScene(buildIndex);
    } else {
        log::error("LoadSceneOnStart on " + gameObject()->path() + " names no scene (sceneName or buildIndex)");
    }
}

void registerTypes() {
    registerType<LoadSceneOnStart>("LoadSceneOnStart")
        .field("sceneName", &LoadSceneOnStart::sceneName)
        .field("buildIndex", &LoadSceneOnStart::buildIndex);
}

}  // namespace qv::scenario
