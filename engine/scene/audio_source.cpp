// The audio source component over the service's source state.
#include "engine/scene/audio_source.h"

namespace qv {

AudioSource::AudioSource() : state_(std::make_unique<audio::AudioSource>()) {}
AudioSource::~AudioSource() = default;

void AudioSource::sync() const {
    if (state_->clip() != clip) state_->setClip(clip);
    state_->setLoop(loop);
    state_->setMute(mute);
    state_->setVolume(volume);
}

void AudioSource::Play() {
    sync();
    state_->play();
}

void AudioSource::Pause() { state_->pause(); }
void AudioSource::UnPause() {
    sync();
    state_->unPause();
}
void AudioSource::Stop() { state_->stop(); }

bool AudioSource::isPlaying() const {
    sync();
    return state_->isPlaying();
}

double AudioSource::time() const { return state_->time(); }
void AudioSource::setTime(double seconds) {
    sync();
    state_->setTime(seconds);
}
std::int64_t AudioSource::timeSamples() const { return state_->timeSamples(); }
void AudioSource::setTimeSamples(std::int64_t samples) {
    sync();
    state_->setTimeSamples(samples);
}

void AudioSource::onCreate() { sync(); }

// A source set to play on awake starts each time its object is shown; while the object is
// inactive the source is silent and its time stands still.
void AudioSource::onEnable() {
    state_->setEnabled(true);
    if (playOnAwake && clip) Play();
}
void AudioSource::onDisable() { state_->setEnabled(false); }
void AudioSource::onDestroy() { state_->stop(); }

}  // namespace qv
