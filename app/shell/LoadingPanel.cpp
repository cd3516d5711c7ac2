// LoadingPanel: the loading routine and the one-load-at-a-time rule.
#include "app/shell/LoadingPanel.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace qv::app {
namespace {

// With activation held back the platform's progress stops here; reaching it means the scene
// is read and only waits to be let in.
constexpr float kReadProgress = 0.9f;

}  // namespace

void LoadingPanel::SetLoadingScreenActive(bool value) {
    Transform& t = gameObject()->transform();
    if (t.childCount() == 0) {
        log::error("LoadingPanel on " + gameObject()->path() + " has no child to show as the loading screen");
        return;
    }
    t.GetChild(0)->gameObject()->SetActive(value);
}

bool LoadingPanel::routineRunning() const {
    return loading_ && World::current().scheduler().isRunning(loading_);
}

bool LoadingPanel::IsLoading() const {
    return routineRunning() && !(load_ && load_->isDone());
}

bool LoadingPanel::StartLoading(const std::string& sceneName, Ref<ui::Slider> slider) {
    if (IsLoading()) {
        log::info("LoadingPanel: the scene '" + sceneName + "' was asked for while '" + loadingScene_ +
                  "' is still loading; the request is ignored");
        return false;
    }
    // The last load is over but its routine has yet to take the screen down: the new load
    // keeps the screen up and takes it down itself when it ends.
    if (routineRunning()) StopCoroutine(loading_);
    load_.reset();
    loadingScene_ = sceneName;
    loading_ = StartCoroutine(LoadScene(0.0f, sceneName, std::move(slider)));
    return true;
}

void LoadingPanel::OpenSceneAfterLoading(const std::string& sceneName) {
    StartLoading(sceneName, loadingSlider);
}

void LoadingPanel::ProgressLoading(float delay, Ref<ui::Slider> loadingSlider, const std::string& sceneName) {
    StartLoading(sceneName, std::move(loadingSlider));
}

Routine LoadingPanel::LoadScene(float delay, std::string sceneName, Ref<ui::Slider> loadingSlider) {
    co_await NextFrame{};
    std::shared_ptr<SceneLoadOperation> load = World::current().scenes().LoadSceneAsync(sceneName);
    load->allowSceneActivation = false;
    load_ = load;
    while (!load->isDone()) {
        if (loadingSlider) loadingSlider->setValue(load->progress());
        if (load->progress() >= kReadProgress) load->allowSceneActivation = true;
        co_await NextFrame{};
    }
    // The scene manager has said why; this line says what the user is left with.
    if (load->failed())
        log::error("LoadingPanel: the scene '" + sceneName + "' did not load; the loading screen is taken down");
    SetLoadingScreenActive(false);
}

}  // namespace qv::app
