// Audio source state and its playback step: the state machine runs on the main thread, the
// step (mixLocked / advanceLocked) on whichever thread keeps the time, both under the mixer's lock.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace qv::audio {
namespace {

// Summed frame times rarely land exactly on the clip's length (60 × 1/60 s is a hair under one
// second): a position this close to the end counts as the end.
constexpr double kEndSlack = 1e-3;

}  // namespace

AudioSource::AudioSource(Mixer& mixer) : mixer_(mixer) {
    mixer_.attach(this);
}

AudioSource::~AudioSource() {
    mixer_.detach(this);
}

void AudioSource::setClip(AudioClipPtr clip) {
    std::unique_lock lock(mixer_.mutex_);
    clip_.swap(clip);
    state_ = State::Stopped;
    position_ = 0.0;
    // The old clip (now in `clip`) is released after the lock, so that freeing a long clip never
    // holds up the device thread.
    lock.unlock();
}

void AudioSource::play() {
    // Read a deferred clip here, on the caller's thread, not in the device's mixing callback.
    if (AudioClipPtr c = clip()) c->ensureLoaded();
    std::lock_guard lock(mixer_.mutex_);
    if (!clip_) return;
    if (state_ != State::Paused) position_ = 0.0;
    state_ = State::Playing;
}

void AudioSource::pause() {
    std::lock_guard lock(mixer_.mutex_);
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::unPause() {
    std::lock_guard lock(mixer_.mutex_);
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::stop() {
    std::lock_guard lock(mixer_.mutex_);
    state_ = State::Stopped;
    position_ = 0.0;
}

bool AudioSource::isPlaying() const {
    std::lock_guard lock(mixer_.mutex_);
    return audibleLocked();
}

template <class T>
T AudioSource::read(const T& field) const {
    std::lock_guard lock(mixer_.mutex_);
    return field;
}

template <class T>
void AudioSource::write(T& field, T value) {
    std::lock_guard lock(mixer_.mutex_);
    field = value;
}

void AudioSource::setLoop(bool loop) {
    write(loop_, loop);
}
bool AudioSource::loop() const {
    return read(loop_);
}
void AudioSource::setMute(bool mute) {
    write(mute_, mute);
}
bool AudioSource::mute() const {
    return read(mute_);
}
void AudioSource::setEnabled(bool enabled) {
    write(enabled_, enabled);
}
bool AudioSource::enabled() const {
    return read(enabled_);
}
float AudioSource::volume() const {
    return read(volume_);
}

void AudioSource::setVolume(float volume) {
    write(volume_, std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f));
}

AudioClipPtr AudioSource::clip() const {
    return read(clip_);
}

bool AudioSource::isPaused() const {
    return read(state_) == State::Paused;
}

double AudioSource::time() const {
    std::lock_guard lock(mixer_.mutex_);
    return clip_ ? position_ / clip_->frequency() : 0.0;
}

std::int64_t AudioSource::timeSamples() const {
    std::lock_guard lock(mixer_.mutex_);
    return static_cast<std::int64_t>(position_);
}

void AudioSource::setTime(double seconds) {
    std::lock_guard lock(mixer_.mutex_);
    if (clip_) setPositionLocked(seconds * clip_->frequency(), "time", seconds);
}

void AudioSource::setTimeSamples(std::int64_t samples) {
    std::lock_guard lock(mixer_.mutex_);
    if (clip_) setPositionLocked(static_cast<double>(samples), "timeSamples", samples);
}

void AudioSource::setPositionLocked(double frames, const char* what, double asked) {
    // The negated test also turns away NaN.
    if (!(frames >= 0.0 && frames < static_cast<double>(clip_->samples()))) {
        log::error(std::string("AudioSource: ") + what + " " + std::to_string(asked) + " lies outside the clip \"" +
                   clip_->name() + "\" (" + std::to_string(clip_->samples()) + " samples, " +
                   std::to_string(clip_->length()) + " s)");
        return;
    }
    position_ = frames;
}

bool AudioSource::audibleLocked() const {
    return state_ == State::Playing && enabled_ && clip_;
}

void AudioSource::advanceLocked(double clipFrames) {
    if (!audibleLocked()) return;
    const auto total = static_cast<double>(clip_->samples());
    position_ += clipFrames;
    if (position_ < total - kEndSlack) return;
    if (loop_) {
        position_ = std::fmod(position_, total);
        if (position_ >= total - kEndSlack) position_ = 0.0;
    } else {
        state_ = State::Stopped;
        position_ = 0.0;
    }
}

void AudioSource::mixLocked(float* stereo, int frames, int rate) {
    if (!audibleLocked()) return;
    const double step = static_cast<double>(clip_->frequency()) / rate;
    if (mute_ || volume_ == 0.0f) {
        advanceLocked(step * frames);
        return;
    }
    const AudioClip& clip = *clip_;
    const std::int64_t total = clip.samples();
    const int channels = clip.channels();
    const float gain = volume_;
    clip.withSamples([&](std::span<const float> data) {
        for (int i = 0; i < frames; ++i) {
            const auto at = static_cast<std::int64_t>(position_);
            const auto frac = static_cast<float>(position_ - static_cast<double>(at));
            // The frame after the last is the first when looping, and the last one held otherwise.
            const std::int64_t next = at + 1 < total ? at + 1 : (loop_ ? 0 : at);
            const float* a = &data[static_cast<std::size_t>(at * channels)];
            const float* b = &data[static_cast<std::size_t>(next * channels)];
            const float left = a[0] + (b[0] - a[0]) * frac;
            const float right = channels > 1 ? a[1] + (b[1] - a[1]) * frac : left;
            stereo[2 * i] += left * gain;
            stereo[2 * i + 1] += right * gain;
            advanceLocked(step);
            if (state_ != State::Playing) break;
        }
    });
}

}  // namespace qv::audio
