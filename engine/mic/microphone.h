// The microphone service: the input devices, what they record at, and one capture at a time
// into an audio clip that fills while the frames go on. The backend (engine/platform/) delivers
// samples on a thread of its own or on the engine's clock; the service collects them once a
// frame (advance) without ever waiting for that thread, and writes them into the clip.
//
// A capture that is not looping ends by itself when its clip is full. The device stays open a
// moment longer and keeps what it hears, so that a capture started right after on the same
// device and rate (the next piece of a long recording) begins with those samples: nothing said
// between two pieces is lost. An explicit end closes the device and keeps nothing.
//
// Main thread only. Leans on the audio clips and the engine log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/mic/mic_backend.h"

namespace qv::mic {

// How long a device that ended its capture by itself stays open for the next one.
inline constexpr double kHandOverSeconds = 0.5;

class Microphone {
public:
    Microphone();
    ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    // Replaces the backend; a capture under way ends first. Null leaves no input device.
    void setBackend(std::unique_ptr<MicBackend> backend);
    // "none" without a backend.
    std::string backendName() const;

    // Empty without a backend.
    std::vector<std::string> devices();
    // What `device` ("" for the default device) records at; 0 and 0 without a backend.
    FrequencyRange frequencies(const std::string& device);

    // Starts capturing `device` ("" for the default) into a new silent mono clip of
    // `lengthSeconds` at `frequency` Hz, replacing a capture under way. A looping capture wraps
    // to the clip's start when it is full; otherwise it ends there. Null when no capture can
    // start (no device, a device that will not open, a length or rate out of range), with one
    // line in the log for each new reason, so that asking again every step does not flood it.
    audio::AudioClipPtr start(const std::string& device, bool loop, int lengthSeconds, int frequency);
    // Ends the capture of `device`: what has arrived so far is written into its clip first.
    void end(const std::string& device);
    bool isRecording(const std::string& device) const;
    // Where the capture of `device` writes next, in samples from the clip's start.
    std::int64_t position(const std::string& device) const;

    // The engine frame's hook: moves a clock-driven backend on by `seconds`, then writes what
    // has arrived into the capture's clip.
    void advance(double seconds);

    // Samples thrown away since the start because the frames came too late to collect them.
    std::uint64_t droppedSamples() const { return dropped_; }

private:
    audio::AudioClipPtr refuse(bool isError, const std::string& why);
    void collect();
    void write(const float* samples, std::size_t count);
    void closeStream();

    std::unique_ptr<MicBackend> backend_;
    std::unique_ptr<MicStream> stream_;
    std::string streamDevice_;
    int streamFrequency_ = 0;

    audio::AudioClipPtr clip_;
    std::string device_;
    bool recording_ = false;
    bool loop_ = false;
    std::int64_t position_ = 0;

    // What the device heard after its capture filled its clip, for the next capture.
    std::vector<float> carry_;
    std::vector<float> scratch_;
    std::string lastRefusal_;
    std::uint64_t dropped_ = 0;
};

// The process-wide microphone. It is never destroyed; its backend is closed by the program at
// exit, so that no capture thread outlives the program's statics.
Microphone& microphone();

}  // namespace qv::mic
