// The gameplay scene's one video player of the rites: loads a rite's clip by its video index,
// plays it on the video camera with the movement controls hidden, stops it, and tells whether
// the clip has been seen to its end. The views are given back by whoever ends the rite's step.
// A scene-local manager of "Makka"; leans on the engine's VideoPlayer, the guide voice, and the
// shell's cameras and panel slots (reached through SceneManagers).
#pragma once

#include <memory>
#include <vector>

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/scene/video/video_player.h"
#include "engine/video/video_clip.h"

namespace qv::app {

class VediosManager : public SceneLocalManager<VediosManager> {
public:
    // Editor data: entry i is video index i (0 Miqat, 1 the intention, 2 the Ihram clothing,
    // 3 Idtiba').
    std::vector<std::shared_ptr<video::VideoClip>> videos;
    Ref<VideoPlayer> videoPlayer;
    int currentVedio = 0;

    // Stops the player and prepares clip `video` on it, without playing or switching views.
    void setVideo(int video);
    // setVideo, play, the video camera on and the movement controls hidden.
    void PlayVedio(int index);
    // Stops the player and gives the view back to the third-person camera.
    void SkipVedio();
    // A state, not an event: true while a played clip rests at its end (its frame above 0 and
    // the player no longer playing). A clip that could not be played at all is taken as seen
    // once the guide voice that goes with it has finished, so that a broken file does not hold
    // the rite on an empty screen.
    bool FinshedVedio();

private:
    bool hasPlayer() const;

    // PlayVedio asked for the clip now on the player (setVideo alone only prepares it).
    bool playAsked_ = false;
};

}  // namespace qv::app
