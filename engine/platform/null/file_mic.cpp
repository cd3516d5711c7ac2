// FileMic: the file read once, and streams that hand out what the clock has reached.
#include "engine/platform/null/file_mic.h"

#include <cmath>
#include <filesystem>

#include "engine/audio/decode.h"

namespace qv::platform::null {
namespace {

class FileMicStream final : public mic::MicStream {
public:
    FileMicStream(const FileMic& source, int frequency)
        : source_(source), frequency_(frequency), opened_(source.clock()) {}

    int frequency() const override { return frequency_; }

    std::size_t read(std::span<float> out) override {
        // Whole samples of the stream's rate that the clock has passed since it opened; the
        // small allowance keeps float frame times from losing a sample at a boundary.
        const auto due = static_cast<std::int64_t>(std::floor((source_.clock() - opened_) * frequency_ + 1e-6));
        const std::int64_t n = std::min<std::int64_t>(due - delivered_, static_cast<std::int64_t>(out.size()));
        if (n <= 0) return 0;
        for (std::int64_t k = 0; k < n; ++k) out[static_cast<std::size_t>(k)] = sampleAt(delivered_ + k);
        delivered_ += n;
        return static_cast<std::size_t>(n);
    }

private:
    // Sample k of the stream: the file at the time it was spoken, between two file samples.
    float sampleAt(std::int64_t k) const {
        const std::vector<float>& file = source_.samples();
        const double rate = source_.fileRate();
        const double at = std::round(opened_ * rate) + static_cast<double>(k) * rate / frequency_;
        const auto i = static_cast<std::size_t>(at);
        if (i >= file.size()) return 0.0f;
        const double frac = at - static_cast<double>(i);
        const float next = i + 1 < file.size() ? file[i + 1] : 0.0f;
        return frac == 0.0 ? file[i] : static_cast<float>(file[i] + (next - file[i]) * frac);
    }

    const FileMic& source_;
    const int frequency_;
    const double opened_;
    std::int64_t delivered_ = 0;
};

}  // namespace

std::unique_ptr<FileMic> FileMic::load(const std::string& path, std::optional<mic::FrequencyRange> range,
                                       std::string& problem) {
    auto clip = audio::loadClipFile(path);
    if (!clip) {
        problem = "\"" + path + "\" is not a sound file that can be read";
        return nullptr;
    }
    std::unique_ptr<FileMic> mic(new FileMic());
    mic->device_ = std::filesystem::path(path).filename().string();
    mic->fileRate_ = clip->frequency();
    mic->range_ = range.value_or(mic::FrequencyRange{clip->frequency(), clip->frequency()});
    const int channels = clip->channels();
    mic->samples_.resize(static_cast<std::size_t>(clip->samples()));
    clip->withSamples([&](std::span<const float> values) {
        for (std::size_t f = 0; f < mic->samples_.size(); ++f) {
            float sum = 0.0f;
            for (int c = 0; c < channels; ++c)
                sum += values[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            mic->samples_[f] = sum / static_cast<float>(channels);
        }
    });
    return mic;
}

std::unique_ptr<mic::MicStream> FileMic::open(const std::string& device, int frequency, std::string& problem) {
    if (!device.empty() && device != device_) {
        problem = "there is no input device called \"" + device + "\"";
        return nullptr;
    }
    speaking_ = true;
    return std::make_unique<FileMicStream>(*this, frequency);
}

void FileMic::advance(double seconds) {
    if (speaking_) clock_ += seconds;
}

}  // namespace qv::platform::null
