// The mixer: the list of live audio sources and the one output device they play on. The device
// pulls stereo float frames from it on its own thread (SDL) or, with no such thread (null
// backend, or no device at all), the engine's per-frame hook moves the sources' time on.
// One lock guards every source's state; the app never takes it.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace qv::audio {

class AudioSource;

class Mixer final : public AudioRenderer {
public:
    Mixer() = default;
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Device thread: mixes every audible source, resampled linearly from its clip's rate to
    // `rate`, into `frames` stereo frames (overwritten, clamped to -1..1).
    void render(float* stereo, int frames, int rate) override;
    void advanceSilently(double seconds) override;

    // The engine frame's hook with the frame time. Without a device, or on the null device, the
    // sources advance by `seconds`; a device with its own thread has already moved them.
    void advance(double seconds);

    // Replaces the output device; the old one is closed first. Null leaves no device.
    void setDevice(std::unique_ptr<AudioDevice> device);
    // "none" when there is no device.
    std::string deviceName() const;

    std::size_t sourceCount() const;

private:
    friend class AudioSource;
    void attach(AudioSource* source);
    void detach(AudioSource* source);

    mutable std::mutex mutex_;
    std::vector<AudioSource*> sources_;
    // Main thread only; never touched while mutex_ is held, so closing a device (which waits for
    // its thread) cannot deadlock against a render waiting for the lock.
    std::unique_ptr<AudioDevice> device_;
};

// The process-wide mixer that sources join by default. It is never destroyed, so a source that
// dies late at exit still finds it; its device is closed by stopAudio() or at exit.
Mixer& mixer();

}  // namespace qv::audio
