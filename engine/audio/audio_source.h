// An audio source: the play state of one clip (play, pause, resume, stop, loop, mute, volume,
// time). A plain object that a scene component wraps; it registers with a mixer for its whole
// life. Every call takes the mixer's lock, because the device thread reads and advances the
// same state while it mixes; callers never lock anything themselves.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace qv::audio {

class AudioSource {
public:
    explicit AudioSource(Mixer& mixer = audio::mixer());
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the source and puts its time back to 0.
    void setClip(AudioClipPtr clip);
    AudioClipPtr clip() const;

    // Paused: resumes where it paused. Playing or stopped: starts from the beginning.
    // With no clip it does nothing (a missing clip was already reported where it was loaded).
    void play();
    // Holds the time; isPlaying() turns false. Only a playing source pauses.
    void pause();
    // Resumes a paused source; does nothing otherwise.
    void unPause();
    // Stops and puts the time back to 0.
    void stop();

    // Playing (not paused, not stopped) and enabled.
    bool isPlaying() const;
    bool isPaused() const;

    // A looping source wraps at the clip's end; otherwise it stops there with its time back at 0.
    void setLoop(bool loop);
    bool loop() const;
    // A muted source goes on playing silently: its time still advances.
    void setMute(bool mute);
    bool mute() const;
    // 0..1; values outside are clamped.
    void setVolume(float volume);
    float volume() const;
    // A disabled source keeps its state but is silent and its time stands still.
    void setEnabled(bool enabled);
    bool enabled() const;

    // Playback position of the clip, in seconds and in sample frames. 0 with no clip. Setting a
    // position outside the clip logs an error and changes nothing.
    double time() const;
    void setTime(double seconds);
    std::int64_t timeSamples() const;
    void setTimeSamples(std::int64_t samples);

private:
    friend class Mixer;
    enum class State { Stopped, Playing, Paused };

    // One field read or written under the mixer's lock.
    template <class T>
    T read(const T& field) const;
    template <class T>
    void write(T& field, T value);

    // Called by the mixer with its lock held.
    void mixLocked(float* stereo, int frames, int rate);
    void advanceLocked(double clipFrames);
    bool audibleLocked() const;
    void setPositionLocked(double frames, const char* what, double asked);

    Mixer& mixer_;
    AudioClipPtr clip_;
    State state_ = State::Stopped;
    // Position in clip frames; fractional because the mixer resamples.
    double position_ = 0.0;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool enabled_ = true;
};

}  // namespace qv::audio
