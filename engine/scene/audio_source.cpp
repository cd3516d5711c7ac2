// The audio source component over the service's source state.
#include "engine/scene/audio_source.h"

#include "engine/core/main_thread.h"

namespace qv {

// Silent from the start: only onEnable, at the object's first activation, lets it be heard. An
// object saved inactive never runs onDisable, so nothing else would silence its source, and a
// set-up that leaves it off while something plays it would be heard all the same.
AudioSource::AudioSource() : state_(std::make_unique<audio::AudioSource>()) {
    state_->setEnabled(false);
}
AudioSource::~AudioSource() = default;

// The service state is safe from any thread, but the component's fields are not: every call
// that reads them comes through here.
void AudioSource::sync() const {
    QV_ASSERT_MAIN_THREAD("an audio source component call");
    if (state_->clip() != clip) state_->setClip(clip);
    state_->setLoop(loop);
    state_->setMute(mute);
    state_->setVolume(volume);
}

void AudioSource::Play() {
    sync();
    state_->play();
}

void AudioSource::Pause() {
    QV_ASSERT_MAIN_THREAD("AudioSource::Pause");
    state_->pause();
}
void AudioSource::UnPause() {
    sync();
    state_->unPause();
}
void AudioSource::Stop() {
    QV_ASSERT_MAIN_THREAD("AudioSource::Stop");
    state_->stop();
}

bool AudioSource::isPlaying() const {
    sync();
    return state_->isPlaying();
}

double AudioSource::time() const {
    return state_->time();
}
void AudioSource::setTime(double seconds) {
    sync();
    state_->setTime(seconds);
}
std::int64_t AudioSource::timeSamples() const {
    return state_->timeSamples();
}
void AudioSource::setTimeSamples(std::int64_t samples) {
    sync();
    state_->setTimeSamples(samples);
}

void AudioSource::onCreate() {
    sync();
}

// A source set to play on awake starts each time its object is shown; while the object is
// inactive the source is silent and its time stands still.
//
// A Play asked for while the object is inactive is kept, like any other state of a disabled
// source: the source is marked playing from its beginning but stays silent, with its time at 0,
// and is heard from there once the object is shown. A step is an ordered list of calls and
// activations in one frame, so "play the panel's sound, then show the panel" must sound the
// same as the other order; and the guide voice is played before its source is marked enabled.
// A set-up that switches a sound's object off and never on keeps it silent.
void AudioSource::onEnable() {
    state_->setEnabled(true);
    if (playOnAwake && clip) Play();
}
void AudioSource::onDisable() {
    state_->setEnabled(false);
}
void AudioSource::onDestroy() {
    state_->stop();
}

}  // namespace qv
