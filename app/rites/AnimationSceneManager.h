// Plays one scripted animation of the rites at a time in the Haram and reports its end. Each
// animation is a scene object whose timeline player starts when the object is shown. The end
// is seen by two parties, on purpose: this manager's per-frame check, which hides the
// animations and runs the callback the rite gave, and a skip panel asking FinshedVedio, which
// then acts itself. Whichever asks first in the frame the timeline stops gets the end, and
// `isPlaying` makes sure the other does nothing. A scene-local manager of "Makka"; leans on the
// engine's TimelinePlayer.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/common/ManagerSingleton.h"
#include "engine/anim/timeline.h"
#include "engine/core/ref.h"
#include "engine/scene/anim/timeline_player.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class AnimationSceneManager : public SceneLocalManager<AnimationSceneManager> {
public:
    using VoidSkipButton = std::function<void()>;

    // Editor data; entry i of playebale and animationObject is animation index i (0 how to
    // start the Tawaf, 1 the Black Stone, 2 the Rukn Yamani, 3 Ramal, 4 Idtiba', 5 Maqam Ibrahim).
    std::vector<std::shared_ptr<anim::Timeline>> TimeLineClips;  // read by nothing
    std::vector<Ref<TimelinePlayer>> playebale;
    std::vector<Ref<GameObject>> animationObject;
    int currentIndex = 0;
    // Started and its end not yet handled.
    bool isPlaying = false;
    VoidSkipButton SkipCallback;

    // Hides every animation, shows animation `index` (its timeline starts) and keeps the
    // callback for its end.
    void ActiveAnimation(int index, bool active, VoidSkipButton SkipCallback);
    void InActiveAllAnimation();
    // True once per started animation, in a frame when its timeline is no longer playing; it
    // takes the end, so that the per-frame check does not run the callback as well.
    bool FinshedVedio();

    void onUpdate() override;

private:
    bool timelinePlaying() const;
};

}  // namespace qv::app
