// The mixer's source list, its mix of all sources into one stereo buffer and the per-frame hook.
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/audio_source.h"

namespace qv::audio {
namespace {

// Clamps to -1..1; a NaN (from a clip rewritten with bad data) becomes silence, not noise.
float clampSample(float v) {
    if (v >= -1.0f) return v <= 1.0f ? v : 1.0f;
    return v < -1.0f ? -1.0f : 0.0f;
}

}  // namespace

Mixer::~Mixer() {
    setDevice(nullptr);
    // Every source must die before the mixer it joined.
    assert(sources_.empty());
}

void Mixer::attach(AudioSource* source) {
    std::lock_guard lock(mutex_);
    sources_.push_back(source);
}

void Mixer::detach(AudioSource* source) {
    std::lock_guard lock(mutex_);
    auto it = std::find(sources_.begin(), sources_.end(), source);
    assert(it != sources_.end());
    sources_.erase(it);
}

void Mixer::render(float* stereo, int frames, int rate) {
    std::fill(stereo, stereo + 2 * static_cast<std::size_t>(frames), 0.0f);
    if (frames <= 0 || rate <= 0) return;
    {
        std::lock_guard lock(mutex_);
        for (AudioSource* source : sources_) source->mixLocked(stereo, frames, rate);
    }
    for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(frames); ++i) stereo[i] = clampSample(stereo[i]);
}

void Mixer::advanceSilently(double seconds) {
    if (!(seconds > 0.0)) return;
    std::lock_guard lock(mutex_);
    for (AudioSource* source : sources_) {
        if (source->clip_) source->advanceLocked(seconds * source->clip_->frequency());
    }
}

void Mixer::advance(double seconds) {
    if (device_)
        device_->advance(seconds);
    else
        advanceSilently(seconds);
}

void Mixer::setDevice(std::unique_ptr<AudioDevice> device) {
    // Close the old device before the new one starts pulling.
    device_.reset();
    device_ = std::move(device);
}

std::string Mixer::deviceName() const {
    return device_ ? device_->name() : "none";
}

std::size_t Mixer::sourceCount() const {
    std::lock_guard lock(mutex_);
    return sources_.size();
}

Mixer& mixer() {
    // Deliberately never destroyed: see the header.
    static Mixer* const instance = new Mixer();
    return *instance;
}

}  // namespace qv::audio
