// AnimationSceneManager: one animation object shown at a time, and its end taken once.
#include "app/rites/AnimationSceneManager.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace qv::app {

bool AnimationSceneManager::timelinePlaying() const {
    // An entry the data left out cannot play: its animation ends at once.
    const bool inRange = currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < playebale.size();
    return inRange && playebale[currentIndex] && playebale[currentIndex]->isPlaying();
}

void AnimationSceneManager::ActiveAnimation(int index, bool active, VoidSkipButton callback) {
    if (index < 0 || static_cast<std::size_t>(index) >= animationObject.size() ||
        static_cast<std::size_t>(index) >= playebale.size()) {
        log::error("AnimationSceneManager on " + gameObject()->path() + ": there is no animation " +
                   std::to_string(index) + " (animationObject holds " + std::to_string(animationObject.size()) +
                   ", playebale " + std::to_string(playebale.size()) + ")");
        return;
    }
    isPlaying = true;
    currentIndex = index;
    InActiveAllAnimation();
    if (animationObject[index]) animationObject[index]->SetActive(active);
    SkipCallback = std::move(callback);
}

void AnimationSceneManager::InActiveAllAnimation() {
    for (const Ref<GameObject>& object : animationObject)
        if (object) object->SetActive(false);
}

bool AnimationSceneManager::FinshedVedio() {
    if (timelinePlaying() || !isPlaying) return false;
    isPlaying = false;
    return true;
}

void AnimationSceneManager::onUpdate() {
    if (!isPlaying || timelinePlaying()) return;
    isPlaying = false;
    InActiveAllAnimation();
    // Called from a copy: the rite's return may start the next animation and its callback.
    if (VoidSkipButton callback = SkipCallback) callback();
}

}  // namespace qv::app
