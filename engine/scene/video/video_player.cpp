// VideoPlayer: the clip's states, the clock, and the hand-over of pictures from the stream.
#include "engine/scene/video/video_player.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/video/decode_mode.h"
#include "engine/video/video_stream.h"

namespace qv {
namespace {

// Sums of frame times are not exact: 0.1 s of 1/60 s steps must still reach frame 3 at 30 fps.
constexpr double kClockSlack = 1e-6;

// Handles, not pointers: a player destroyed with its world must read as gone.
std::vector<Ref<VideoPlayer>>& livePlayers() {
    static std::vector<Ref<VideoPlayer>> players;
    return players;
}

void forget(const VideoPlayer* player) {
    std::erase_if(livePlayers(), [player](const Ref<VideoPlayer>& p) { return !p || p.get() == player; });
}

video::DecodeMode modeOf(int m) {
    return static_cast<video::DecodeMode>(m);
}

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

std::string VideoPlayer::describeClip() const {
    return openClip_ ? "the clip '" + openClip_->path() + "'" : "the player";
}

void VideoPlayer::close() {
    // The stream's destructor stops its worker; the sound leaves the mixer with its source.
    stream_.reset();
    sound_.reset();
    picture_ = video::VideoFrame{};
    ++pictureSerial_;
    info_ = video::VideoInfo{};
    time_ = 0.0;
    frame_ = 0;
    playWanted_ = false;
    toldEarlyEnd_ = false;
    state_ = State::Idle;
}

void VideoPlayer::fail(const std::string& why) {
    const std::string what = describeClip();
    close();
    state_ = State::Failed;
    log::error("VideoPlayer on '" + (gameObject() ? gameObject()->path() : std::string("?")) + "': " + what +
               " cannot be played: " + why);
}

void VideoPlayer::open() {
    close();
    openClip_ = clip;
    if (!clip) {
        fail("no clip is set");
        return;
    }
    mode_ = static_cast<int>(video::decodeMode());
    if (modeOf(mode_) == video::DecodeMode::CountOnly) {
        std::string why;
        if (!clip->info(info_, why)) {
            fail(why);
            return;
        }
        state_ = State::Ready;
        return;
    }
    stream_ = std::make_unique<video::VideoStream>(clip);
    state_ = State::Preparing;
    if (modeOf(mode_) == video::DecodeMode::FrameExact) becomeReady();
}

// Preparing -> Ready once the stream is open and its first picture decoded (or it failed).
// A window looks once a frame; a frame-exact run waits here.
void VideoPlayer::becomeReady() {
    const bool wait = modeOf(mode_) == video::DecodeMode::FrameExact;
    if (wait) stream_->waitUntilOpen();
    if (stream_->status() == video::VideoStream::Status::Failed) return fail(stream_->error());
    if (stream_->status() == video::VideoStream::Status::Opening) return;
    if (wait) {
        if (stream_->takeWaiting(0, picture_)) ++pictureSerial_;
    } else {
        if (!stream_->hasPicture() && !stream_->decodedAll()) return;
        if (stream_->take(0, picture_)) ++pictureSerial_;
    }
    if (picture_.number < 0) {
        const std::string why = stream_->error();
        return fail(why.empty() ? "no picture in it can be decoded" : why);
    }
    info_ = stream_->info();
    if (!stream_->soundError().empty())
        log::error("VideoPlayer on '" + gameObject()->path() + "': " + describeClip() +
                   " plays without sound: " + stream_->soundError());
    if (audio::AudioClipPtr s = stream_->sound()) {
        sound_ = std::make_unique<audio::AudioSource>();
        sound_->setClip(std::move(s));
        sound_->setEnabled(isActiveAndEnabled());
    }
    state_ = State::Ready;
    if (playWanted_) startPlaying();
}

void VideoPlayer::startPlaying() {
    state_ = State::Playing;
    playWanted_ = false;
    if (sound_) {
        sound_->setVolume(volume);
        sound_->play();
    }
}

void VideoPlayer::Prepare() {
    if (clip == openClip_ &&
        (state_ == State::Preparing || state_ == State::Ready || state_ == State::Playing || state_ == State::Paused))
        return;
    open();
}

void VideoPlayer::Play() {
    const bool sameClip = clip == openClip_;
    if (sameClip && state_ == State::Paused) {
        state_ = State::Playing;
        if (sound_) sound_->unPause();
        return;
    }
    if (sameClip && (state_ == State::Playing || (state_ == State::Preparing && playWanted_))) return;
    if (!sameClip || state_ == State::Idle || state_ == State::Ended || state_ == State::Failed) open();
    if (state_ == State::Failed) return;
    playWanted_ = true;
    if (state_ == State::Ready) startPlaying();
}

void VideoPlayer::Pause() {
    if (state_ == State::Preparing) playWanted_ = false;
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    if (sound_) sound_->pause();
}

void VideoPlayer::Stop() {
    close();
    openClip_ = nullptr;
}

bool VideoPlayer::isPlaying() const {
    return state_ == State::Playing || (state_ == State::Preparing && playWanted_);
}

bool VideoPlayer::isPrepared() const {
    return state_ == State::Ready || state_ == State::Playing || state_ == State::Paused || state_ == State::Ended;
}

void VideoPlayer::takePictures(std::int64_t upTo) {
    if (!stream_) return;
    const bool changed = modeOf(mode_) == video::DecodeMode::FrameExact ? stream_->takeWaiting(upTo, picture_)
                                                                        : stream_->take(upTo, picture_);
    if (changed) ++pictureSerial_;
    if (!toldEarlyEnd_ && stream_->decodedAll() && !stream_->hasPicture() && upTo >= stream_->picturesDecoded()) {
        // Said once: the clip goes on counting to the length its header gives, on its last picture.
        toldEarlyEnd_ = true;
        const std::string why = stream_->error();
        log::error("VideoPlayer on '" + gameObject()->path() + "': " + describeClip() + " ends after " +
                   std::to_string(stream_->picturesDecoded()) + " of its " + std::to_string(info_.frameCount) +
                   " frames" + (why.empty() ? "" : " (" + why + ")") + "; its last picture stays until its time is up");
    }
}

void VideoPlayer::advance(double seconds) {
    time_ += seconds;
    const double reached = time_ * info_.frameRate + kClockSlack;
    if (reached >= static_cast<double>(info_.frameCount)) {
        frame_ = info_.frameCount - 1;
        time_ = info_.length();
        takePictures(frame_);
        state_ = State::Ended;
        if (sound_) sound_->stop();
        return;
    }
    frame_ = static_cast<std::int64_t>(std::floor(reached));
    takePictures(frame_);
}

void VideoPlayer::onEnable() {
    forget(this);
    livePlayers().emplace_back(this);
    if (sound_) sound_->setEnabled(true);
    if (playOnAwake && clip) Play();
}

// The clock runs only in frames: the first frame after Play (or after the clip opened) adds its
// time, so a clip of N frames ends N / rate seconds after it started.
void VideoPlayer::onUpdate() {
    if (state_ == State::Preparing) {
        becomeReady();
        return;
    }
    if (state_ == State::Playing) advance(Time::deltaTime);
}

// An inactive player holds its place: its clock stands still and its sound is silent.
void VideoPlayer::onDisable() {
    forget(this);
    if (sound_) sound_->setEnabled(false);
}

void VideoPlayer::onDestroy() {
    close();
}

bool VideoPlayer::shows(const Camera& camera) const {
    if (state_ == State::Idle) return false;
    if (!targetCamera.unset()) return targetCamera.get() == &camera;
    return gameObject()->GetComponent<Camera>() == &camera;
}

VideoPlayer* VideoPlayer::shownOn(const Camera& camera) {
    auto& players = livePlayers();
    std::erase_if(players, [](const Ref<VideoPlayer>& p) { return !p; });
    for (auto it = players.rbegin(); it != players.rend(); ++it)
        if ((*it)->shows(camera)) return it->get();
    return nullptr;
}

}  // namespace qv
