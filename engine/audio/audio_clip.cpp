// Audio clip creation and the offset-based sample copy in and out (GetData / SetData).
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <new>

#include "engine/core/log.h"

namespace qv::audio {
namespace {

// Checks the shape of a clip; on a fault logs it and returns false.
bool shapeOk(const std::string& name, std::int64_t frames, int channels, int frequency) {
    // The checks are chained so that the product of frames and channels is formed only after both
    // have been found in range. Only the first fault is reported.
    std::string fault;
    if (channels < 1 || channels > kMaxChannels)
        fault = "channel count " + std::to_string(channels) + " is outside 1.." + std::to_string(kMaxChannels);
    else if (frequency < 1 || frequency > kMaxFrequency)
        fault = "frequency " + std::to_string(frequency) + " Hz is outside 1.." + std::to_string(kMaxFrequency);
    else if (frames < 1 || frames > kMaxFrames)
        fault = "length of " + std::to_string(frames) + " samples is outside 1.." + std::to_string(kMaxFrames);
    else if (frames * channels > kMaxValues)
        fault = std::to_string(frames) + " samples of " + std::to_string(channels) +
                " channels is more than a clip may hold";
    if (fault.empty()) return true;
    log::error("AudioClip \"" + name + "\": " + fault);
    return false;
}

}  // namespace

// Callers check the shape first, since the division needs at least one channel: 8 values in 2
// channels make 4 frames. The size has to be read before the buffer is moved, so frames_ must be
// declared before data_.
AudioClip::AudioClip(std::string name, int channels, int frequency, SampleBuffer data)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<std::int64_t>(data.size()) / channels),
      data_(std::move(data)) {}

// Sets the length without any samples; deferred() uses it and supplies the loader afterwards.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::int64_t frames)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames) {}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, std::int64_t samples, int channels, int frequency) {
    if (!shapeOk(name, samples, channels, frequency)) return nullptr;
    SampleBuffer data;
    try {
        // The length is given per channel, so 1000 samples in stereo take 2000 floats, all
        // starting as silence.
        data.assign(static_cast<std::size_t>(samples * channels), 0.0f);
    } catch (const std::bad_alloc&) {
        log::error("AudioClip \"" + name + "\": out of memory for " + std::to_string(samples) + " samples");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(data)));
}

std::shared_ptr<AudioClip> AudioClip::fromInterleaved(std::string name, int channels, int frequency,
                                                      std::vector<float> interleaved) {
    return fromSampleBuffer(std::move(name), channels, frequency, SampleBuffer(interleaved.begin(), interleaved.end()));
}

std::shared_ptr<AudioClip> AudioClip::fromSampleBuffer(std::string name, int channels, int frequency,
                                                       SampleBuffer interleaved) {
    const auto count = static_cast<std::int64_t>(interleaved.size());
    // Seven values in stereo leave a remainder of 1 and are refused. The test for at least one
    // channel avoids a division by zero here and below; such a count goes on with 0 frames and
    // shapeOk() reports it.
    if (channels >= 1 && count % channels != 0) {
        log::error("AudioClip \"" + name + "\": " + std::to_string(count) + " values are not a whole number of " +
                   std::to_string(channels) + "-channel frames");
        return nullptr;
    }
    const std::int64_t frames = channels >= 1 ? count / channels : 0;
    if (!shapeOk(name, frames, channels, frequency)) return nullptr;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(interleaved)));
}

bool AudioClip::rangeOk(const char* what, std::size_t count, std::int64_t offsetSamples) const {
    // The offset counts frames while the count is in single values. A stereo clip of 100 frames
    // holds 200 values, so at offset 90 up to 200 - 180 = 20 fit. An offset equal to the length is
    // valid for an empty span only.
    const auto total = static_cast<std::int64_t>(frames_) * channels_;
    const bool ok = offsetSamples >= 0 && offsetSamples <= frames_ &&
                    static_cast<std::int64_t>(count) <= total - offsetSamples * channels_;
    if (!ok) {
        log::error(std::string("AudioClip \"") + name_ + "\": " + what + " of " + std::to_string(count) +
                   " values at sample " + std::to_string(offsetSamples) + " lies outside the clip (" +
                   std::to_string(frames_) + " samples of " + std::to_string(channels_) + " channels)");
    }
    return ok;
}

std::shared_ptr<AudioClip> AudioClip::deferred(std::string name, int channels, int frequency, std::int64_t samples,
                                               std::function<bool(SampleBuffer&)> load) {
    if (!shapeOk(name, samples, channels, frequency)) return nullptr;
    // Holds nothing until it is read.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, samples));
    // The length given here is a promise: loadLocked() compares what the loader delivers with it.
    clip->load_ = std::move(load);
    return clip;
}

// The caller must hold mutex_. The loader is taken out before it runs, so it is called at most
// once, even if it reports failure.
void AudioClip::loadLocked() const {
    if (!load_) return;
    auto load = std::move(load_);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly for the
    // test above to work next time.
    load_ = nullptr;
    const auto wanted = static_cast<std::size_t>(frames_ * channels_);
    if (!load(data_) || data_.size() != wanted) {
        log::error("Audio clip \"" + name_ + "\" could not be read when it was needed; it plays as silence");
        // The buffer gets the promised size even on failure, because rangeOk() trusts frames_ and
        // the copies would otherwise run past the end.
        data_.assign(wanted, 0.0f);
    }
}

void AudioClip::ensureLoaded() const {
    std::lock_guard lock(mutex_);
    loadLocked();
}

bool AudioClip::getData(std::span<float> out, std::int64_t offsetSamples) const {
    // The range is checked against the stored length alone, so a bad request is refused without
    // loading the clip.
    if (!rangeOk("GetData", out.size(), offsetSamples)) return false;
    std::lock_guard lock(mutex_);
    loadLocked();
    // In a stereo clip, offset 10 starts at value 20.
    std::copy_n(data_.begin() + offsetSamples * channels_, out.size(), out.begin());
    return true;
}

bool AudioClip::setData(std::span<const float> in, std::int64_t offsetSamples) {
    if (!rangeOk("SetData", in.size(), offsetSamples)) return false;
    std::lock_guard lock(mutex_);
    // The samples must be loaded before the write: a later load would overwrite it, and a partial
    // write needs the rest of the clip around it.
    loadLocked();
    std::copy(in.begin(), in.end(), data_.begin() + offsetSamples * channels_);
    return true;
}

}  // namespace qv::audio
