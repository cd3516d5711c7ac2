// The video player component: plays one clip (set clip, Prepare, Play, Pause, Stop) on the
// engine clock and counts its frames; the picture is seen through a camera's view (its target
// camera, or a camera on its own object), full screen and letterboxed, and the clip's sound goes
// through the mixer. How pictures are made depends on the run (engine/video/decode_mode.h):
// headless it only counts frames from the file's header, so tests and scenarios reach the same
// states as a window, which decodes on a worker thread (VideoStream).
//
// The frame counter: 0 before playing and after Stop; while playing, the frame the clock has
// reached (time x frame rate); when the clip has played to its end, the player stops by itself
// and the counter rests on the last frame until the next Stop, Prepare of another clip, or Play.
// A clip that cannot be played logs one error line and leaves the player finished at frame 0.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_info.h"

namespace qv {

class Camera;

namespace video {
class VideoStream;
}

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Editor data.
    std::shared_ptr<video::VideoClip> clip;
    bool playOnAwake = false;
    // The camera whose view shows the picture; unset: a camera on this player's object.
    Ref<Camera> targetCamera;
    // Loudness of the clip's sound, 0..1.
    float volume = 1.0f;

    // Opens `clip` (again, if it changed since) so that Play can start at once. Does nothing
    // when that clip is already prepared, playing or paused.
    void Prepare();
    // Starts (or resumes) playing; a clip that ended, or a new clip, starts from its beginning.
    void Play();
    void Pause();
    // Stops, lets go of the clip's pictures and sound, and puts the counter back to 0.
    void Stop();

    // From Play until the clip ends, Pause or Stop (a clip still being opened counts as playing).
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    // The clip is open: its frame count and rate are known and playing can start at once.
    bool isPrepared() const;
    // Played to its end, or found unplayable; cleared by Stop and by playing or preparing anew.
    bool isFinished() const { return state_ == State::Ended || state_ == State::Failed; }
    bool hasFailed() const { return state_ == State::Failed; }

    std::int64_t frame() const { return frame_; }
    std::int64_t frameCount() const { return info_.frameCount; }
    double frameRate() const { return info_.frameRate; }
    // Seconds since the start of the clip, and its length (0 until prepared).
    double time() const { return time_; }
    double length() const { return info_.length(); }
    int width() const { return info_.width; }
    int height() const { return info_.height; }

    // The picture on show, on the CPU: null until a picture is decoded (always null headless).
    const video::VideoFrame* picture() const { return picture_.number >= 0 ? &picture_ : nullptr; }
    // Changes whenever picture() shows another picture, so a renderer uploads only new ones.
    std::uint64_t pictureSerial() const { return pictureSerial_; }
    // The clip's sound while it has one (null headless, and for clips without sound).
    const audio::AudioSource* sound() const { return sound_.get(); }

    // The player whose picture fills `camera`'s view: the live player that targets it (the one
    // enabled last, if several do) and holds a clip, prepared or not. Null when none does.
    static VideoPlayer* shownOn(const Camera& camera);

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    enum class State { Idle, Preparing, Ready, Playing, Paused, Ended, Failed };

    void open();
    void close();
    void fail(const std::string& why);
    void becomeReady();
    void startPlaying();
    void advance(double seconds);
    void takePictures(std::int64_t upTo);
    bool shows(const Camera& camera) const;
    std::string describeClip() const;

    State state_ = State::Idle;
    bool playWanted_ = false;  // Play came while the clip was still opening
    std::shared_ptr<video::VideoClip> openClip_;
    int mode_ = 0;  // video::DecodeMode the clip was opened with
    video::VideoInfo info_;
    std::unique_ptr<video::VideoStream> stream_;
    std::unique_ptr<audio::AudioSource> sound_;
    double time_ = 0.0;
    std::int64_t frame_ = 0;
    video::VideoFrame picture_;
    std::uint64_t pictureSerial_ = 0;
    bool toldEarlyEnd_ = false;
};

}  // namespace qv
