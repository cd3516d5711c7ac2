// SceneLoader: each operation is a load of one build number; the scene manager logs a number
// that names no scene.
#include "app/shell/SceneLoader.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace qv::app {
namespace {

void loadBuildNumber(int buildIndex) {
    World::current().scenes().LoadScene(buildIndex);
}

}  // namespace

void SceneLoader::LoadScene0() {
    loadBuildNumber(0);
}
void SceneLoader::LoadScene1() {
    loadBuildNumber(1);
}
void SceneLoader::LoadScene2() {
    loadBuildNumber(2);
}
void SceneLoader::LoadScene3() {
    loadBuildNumber(3);
}
void SceneLoader::LoadScene4() {
    loadBuildNumber(4);
}

}  // namespace qv::app
