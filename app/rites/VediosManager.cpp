// VediosManager: clips by index on the one player, the switch to the video camera, and the end.
#include "app/rites/VediosManager.h"

#include <string>

#include "app/guidance/GuideVoiceController.h"
#include "app/rites/SceneManagers.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {

// Drives one player with clips chosen by index. PlayVedio goes through setVideo, then starts the
// clip and switches the views, while SkipVedio stops it and switches the camera back. FinshedVedio
// is meant to be polled and combines the player's state with playAsked_, which setVideo clears and
// PlayVedio sets.
bool VediosManager::hasPlayer() const {
    if (videoPlayer) return true;
    log::error("VediosManager on " + gameObject()->path() + ": the slot videoPlayer is empty");
    return false;
}

void VediosManager::setVideo(int video) {
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (video < 0 || static_cast<std::size_t>(video) >= videos.size()) {
        log::error("VediosManager on " + gameObject()->path() + ": there is no video " + std::to_string(video) +
                   " (videos holds " + std::to_string(videos.size()) + ")");
        return;
    }
    currentVedio = video;
    playAsked_ = false;
    if (!hasPlayer()) return;
    videoPlayer->Stop();
    videoPlayer->clip = videos[video];
    videoPlayer->Prepare();
}

void VediosManager::PlayVedio(int index) {
    setVideo(index);
    // setVideo returns nothing, so a refused index shows in currentVedio: asked for 9 with four
    // clips, it keeps the old number and the views are not switched.
    if (currentVedio != index || !videoPlayer) return;
    playAsked_ = true;
    // A clip found unplayable while being prepared has been told once already.
    if (!videoPlayer->hasFailed()) videoPlayer->Play();
    rites::SetActiveCameraVedio("VediosManager", true);
    rites::ActiveMainPanels("VediosManager", false);
}

void VediosManager::SkipVedio() {
    if (hasPlayer()) videoPlayer->Stop();
    rites::SetActiveCameraVedio("VediosManager", false);
}

bool VediosManager::FinshedVedio() {
    if (!videoPlayer) return false;
    // A clip that is prepared but not started also is not playing; its frame, not yet above 0,
    // keeps it from counting as finished.
    if (videoPlayer->frame() > 0 && !videoPlayer->isPlaying()) return true;
    if (!playAsked_ || !videoPlayer->hasFailed()) return false;
    const GuideVoiceController* voice = GuideVoiceController::instance.get();
    return !(voice && voice->audioSource && voice->audioSource->isPlaying());
}

}  // namespace qv::app
