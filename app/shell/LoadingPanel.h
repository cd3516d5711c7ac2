// The loading screen and the routine that changes scene behind it. The screen proper is the
// first child of this component's object; the routine loads the next scene in the background,
// shows its progress on the slider, lets the new scene in once it is read, and takes the screen
// down when the load is over. Being a persistent manager, it lives across the scene change it
// performs. Leans on the scene manager's asynchronous loads and the UI slider.
//
// One load at a time: while a load runs, further requests are ignored (with a log line), so
// that two quick clicks cannot start two scene swaps. A load is over once the new scene is
// active, although the routine takes the screen down only on the frame after: a scene that asks
// for the next one on its first frame (the start scene does) must be heard. A load that fails
// is logged and the screen is taken down, leaving the user in the scene he was in.
#pragma once

#include <memory>
#include <string>

#include "app/common/ManagerSingleton.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace qv {
class SceneLoadOperation;
}

namespace qv::app {

class LoadingPanel : public PersistentManager<LoadingPanel> {
public:
    Ref<ui::Slider> loadingSlider;

    // Starts the loading routine with the panel's own slider, without showing the screen first.
    void OpenSceneAfterLoading(const std::string& sceneName);
    // Starts the loading routine reporting to `loadingSlider`; `delay` plays no part.
    void ProgressLoading(float delay, Ref<ui::Slider> loadingSlider, const std::string& sceneName);
    // The loading routine; `delay` plays no part. Start it through one of the operations above
    // (or GameSceneManager::OpenScene), which keep to one load at a time.
    Routine LoadScene(float delay, std::string sceneName, Ref<ui::Slider> loadingSlider);

    // Shows or hides the loading screen (the first child of this object).
    void SetLoadingScreenActive(bool value);
    // From the request until the new scene is active (or the load has failed).
    bool IsLoading() const;
    // Starts the routine unless a load already runs; false (after a log line) when refused.
    bool StartLoading(const std::string& sceneName, Ref<ui::Slider> slider);

private:
    bool routineRunning() const;

    RoutineHandle loading_;
    // The load the routine started; null until it has started.
    std::shared_ptr<SceneLoadOperation> load_;
    std::string loadingScene_;
};

}  // namespace qv::app
