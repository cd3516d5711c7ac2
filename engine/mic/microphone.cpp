// Microphone: the capture's clip, the hand-over to the next capture, and the refusals.
#include "engine/mic/microphone.h"

#include <algorithm>
#include <span>

#include "engine/core/log.h"

namespace qv::mic {
namespace {

// Collected in blocks of this many samples (a frame at 48 kHz is 800).
constexpr std::size_t kBlock = 4096;
// The longest capture clip: an hour, as other engines allow.
constexpr int kMaxLengthSeconds = 3600;

}  // namespace

Microphone::Microphone() : scratch_(kBlock) {}

Microphone::~Microphone() {
    closeStream();
}

void Microphone::setBackend(std::unique_ptr<MicBackend> backend) {
    // Samples still waiting in the old stream are dropped here, unlike in end. The stream must
    // close before backend_ is replaced, because the old backend opened it.
    recording_ = false;
    clip_.reset();
    closeStream();
    backend_ = std::move(backend);
    lastRefusal_.clear();
}

std::string Microphone::backendName() const {
    return backend_ ? backend_->name() : "none";
}

std::vector<std::string> Microphone::devices() {
    return backend_ ? backend_->devices() : std::vector<std::string>{};
}

FrequencyRange Microphone::frequencies(const std::string& device) {
    return backend_ ? backend_->frequencies(device) : FrequencyRange{};
}

// Remembers only the latest reason, so reasons A, A, B, A log three lines. A successful start or a
// new backend clears it, and the same reason is then logged again.
audio::AudioClipPtr Microphone::refuse(bool isError, const std::string& why) {
    if (why != lastRefusal_) {
        const std::string line = "Microphone: nothing is recorded: " + why;
        isError ? log::error(line) : log::info(line);
        lastRefusal_ = why;
    }
    return nullptr;
}

audio::AudioClipPtr Microphone::start(const std::string& device, bool loop, int lengthSeconds, int frequency) {
    if (lengthSeconds < 1 || lengthSeconds > kMaxLengthSeconds)
        return refuse(true, "a capture of " + std::to_string(lengthSeconds) + " seconds was asked for (1 to " +
                                std::to_string(kMaxLengthSeconds) + ")");
    if (frequency < 1 || frequency > audio::kMaxFrequency)
        return refuse(true, "a capture at " + std::to_string(frequency) + " Hz was asked for");
    // Widened before multiplying, so the product cannot overflow an int ahead of the check against
    // kMaxFrames.
    const std::int64_t frames = std::int64_t{lengthSeconds} * frequency;
    if (frames > audio::kMaxFrames)
        return refuse(true, std::to_string(lengthSeconds) + " seconds at " + std::to_string(frequency) +
                                " Hz is longer than a clip may be");
    if (!backend_) return refuse(false, "there is no input device");

    // A stream can still be open because a capture is under way or because one filled its clip
    // moments ago. In both cases it is kept, so samples not yet read go into the new clip.
    const bool handOver = stream_ && streamDevice_ == device && streamFrequency_ == frequency;
    if (!handOver) {
        recording_ = false;
        closeStream();
        if (backend_->devices().empty()) return refuse(false, "there is no input device");
        std::string problem;
        stream_ = backend_->open(device, frequency, problem);
        if (!stream_) return refuse(true, "the input device does not open: " + problem);
        streamDevice_ = device;
        streamFrequency_ = frequency;
    }
    auto clip = audio::AudioClip::create("Microphone", frames, 1, frequency);
    if (!clip) return refuse(true, "no clip could be made for the capture");
    clip_ = clip;
    device_ = device;
    loop_ = loop;
    position_ = 0;
    recording_ = true;
    lastRefusal_.clear();
    std::vector<float> heard;
    // Emptying carry_ keeps these samples from being handed over twice. They always fit: carry_
    // holds at most half a second and a clip lasts at least one.
    heard.swap(carry_);
    write(heard.data(), heard.size());
    return clip;
}

void Microphone::end(const std::string& device) {
    // After a capture has filled its clip, recording_ is false but the device may still be open,
    // so the name is then compared with the stream's.
    if (device != (recording_ ? device_ : streamDevice_)) return;
    if (recording_) collect();
    recording_ = false;
    closeStream();
}

bool Microphone::isRecording(const std::string& device) const {
    return recording_ && device == device_;
}

// Keeps its value after the capture ends, so a full clip that does not loop reports its whole
// length until the next start.
std::int64_t Microphone::position(const std::string& device) const {
    return device == device_ ? position_ : 0;
}

void Microphone::advance(double seconds) {
    if (backend_) backend_->advance(seconds);
    collect();
}

void Microphone::collect() {
    if (!stream_) return;
    for (;;) {
        const std::size_t n = stream_->read(std::span<float>(scratch_));
        if (n == 0) break;
        write(scratch_.data(), n);
        // write closes the stream once carry_ would outgrow its limit, so stream_ may be null
        // here.
        if (!stream_) return;
    }
    if (const std::uint64_t lost = stream_->takeDropped()) {
        dropped_ += lost;
        log::error("Microphone: " + std::to_string(lost) +
                   " samples were lost because the app did not collect them in time");
    }
}

// With 2000 samples of room and a block of 4096, the first 2000 fill the clip. The other 2096 go
// to its start when looping, otherwise into carry_. While recording, position_ stays below the
// clip's length, so each pass makes progress.
void Microphone::write(const float* samples, std::size_t count) {
    while (count > 0 && recording_) {
        const std::int64_t room = clip_->samples() - position_;
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(room, static_cast<std::int64_t>(count)));
        clip_->setData(std::span<const float>(samples, n), position_);
        position_ += static_cast<std::int64_t>(n);
        samples += n;
        count -= n;
        if (position_ < clip_->samples()) continue;
        if (loop_) {
            position_ = 0;
        } else {
            recording_ = false;
        }
    }
    if (count == 0 || recording_) return;
    // The capture has ended by itself: keep what follows for the next capture, for a while.
    const auto limit = static_cast<std::size_t>(kHandOverSeconds * streamFrequency_);
    // At 48000 Hz the limit is 24000 samples; a block that would pass it closes the device and
    // discards everything carried.
    if (carry_.size() + count > limit) {
        closeStream();
        return;
    }
    carry_.insert(carry_.end(), samples, samples + count);
}

// Leaves recording_ alone, so callers clear it first. Calling this with no stream open is
// harmless, which end relies on when its collect has already closed it.
void Microphone::closeStream() {
    stream_.reset();
    streamDevice_.clear();
    streamFrequency_ = 0;
    carry_.clear();
}

Microphone& microphone() {
    static Microphone* const m = new Microphone();
    return *m;
}

}  // namespace qv::mic
