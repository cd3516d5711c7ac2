// An audio clip: a named block of interleaved float samples with a channel count and a sample
// rate, shared between sources (std::shared_ptr) and read by the mixer on the device thread.
// Leans on the engine log for bad requests; the sample data sits behind the clip's own lock so
// that the main thread may rewrite samples (SetData) while a source plays the clip.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qv::audio {

// Limits that keep a hostile header or a careless caller from asking for absurd memory.
inline constexpr int kMaxChannels = 8;
inline constexpr int kMaxFrequency = 384000;
// Ten minutes at 192 kHz, per channel.
inline constexpr std::int64_t kMaxFrames = std::int64_t{600} * 192000;
// And at most as many values as a stereo clip of that length (about 920 MB of floats).
inline constexpr std::int64_t kMaxValues = kMaxFrames * 2;

// Clip storage. New elements are left uninitialised (resize does not zero them): a decoder
// overwrites them at once, and zeroing a minute of samples first costs a third of decoding it.
template <class T>
struct UninitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitAllocator<U>;
    };
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using SampleBuffer = std::vector<float, UninitAllocator<float>>;

class AudioClip {
public:
    // A silent clip of `samples` frames. Returns null with an error line when a number is out of
    // range (channels 1..8, frequency 1..384000 Hz, 1..kMaxFrames frames).
    static std::shared_ptr<AudioClip> create(std::string name, std::int64_t samples, int channels, int frequency);
    // A clip that takes over interleaved samples; their count must be a whole number of frames.
    static std::shared_ptr<AudioClip> fromInterleaved(std::string name, int channels, int frequency,
                                                      std::vector<float> interleaved);
    // The same without a copy, for a buffer filled in place (the decoder).
    static std::shared_ptr<AudioClip> fromSampleBuffer(std::string name, int channels, int frequency,
                                                       SampleBuffer interleaved);

    // A clip whose samples are read only when first needed: `load` fills the buffer with
    // exactly samples * channels values, or returns false (the clip then plays silence). A scene
    // that lists many clips thus opens without decoding the ones never played.
    static std::shared_ptr<AudioClip> deferred(std::string name, int channels, int frequency, std::int64_t samples,
                                               std::function<bool(SampleBuffer&)> load);
    // Reads a deferred clip's samples now (sources call it on play, on the main thread, so the
    // device thread never decodes). Does nothing for a clip already in memory.
    void ensureLoaded() const;

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Copies out.size() interleaved values starting at frame `offsetSamples`. A request that
    // does not lie inside the clip logs an error, leaves `out` untouched and returns false.
    bool getData(std::span<float> out, std::int64_t offsetSamples) const;
    // Overwrites values starting at frame `offsetSamples`; same range rule as getData.
    bool setData(std::span<const float> in, std::int64_t offsetSamples);

    // Length in sample frames (per channel).
    std::int64_t samples() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in seconds.
    double length() const { return static_cast<double>(frames_) / frequency_; }

    // The name is main-thread data: the mixer never reads it.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Runs fn(std::span<const float>) over all interleaved values while holding the clip's lock;
    // for the mixer and writers, which must not copy a long clip to read it.
    template <class Fn>
    void withSamples(Fn&& fn) const {
        std::lock_guard lock(mutex_);
        loadLocked();
        fn(std::span<const float>(data_));
    }

private:
    AudioClip(std::string name, int channels, int frequency, SampleBuffer data);
    AudioClip(std::string name, int channels, int frequency, std::int64_t frames);
    bool rangeOk(const char* what, std::size_t count, std::int64_t offsetSamples) const;
    void loadLocked() const;

    std::string name_;
    const int channels_;
    const int frequency_;
    const std::int64_t frames_;
    mutable std::mutex mutex_;
    mutable SampleBuffer data_;
    mutable std::function<bool(SampleBuffer&)> load_;  // set while the samples are not read yet
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace qv::audio
