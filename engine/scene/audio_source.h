// The audio source component: a scene object's voice. Wraps the audio service's source state
// (engine/audio/audio_source.h) and follows the life of its object: it plays on creation when
// told to, is silent while its object is inactive (from its creation until the object's first
// activation, and whenever it is switched off), and stops when destroyed.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace qv {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Editor data.
    std::shared_ptr<audio::AudioClip> clip;
    bool playOnAwake = false;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;

    // Paused: resumes where it paused; playing or stopped: from the beginning. On an inactive
    // object the request is kept and heard once the object is active.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    double time() const;
    void setTime(double seconds);
    std::int64_t timeSamples() const;
    void setTimeSamples(std::int64_t samples);

    // The service-level state, for the mixer and tests.
    audio::AudioSource& state() { return *state_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Pushes the editor fields into the service state before each use.
    void sync() const;
    std::unique_ptr<audio::AudioSource> state_;
};

}  // namespace qv
