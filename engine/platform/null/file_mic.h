// "--mic-file FILE.wav[:MIN:MAX]": a sound file as the one input device, for headless runs and
// tests. The file is spoken into the device from the moment a capture first opens it, at the
// pace of the engine's clock (the simulated clock when headless): a capture hears the part of
// the file that falls in its time, as a microphone hears a speaker who does not stop when the
// recording pauses, and silence once the file has ended. A file of another rate than the one
// asked for is resampled, several channels are mixed down. Implements engine/mic/mic_backend.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/mic/mic_backend.h"

namespace qv::platform::null {

class FileMic final : public mic::MicBackend {
public:
    // Reads the whole file now. `range` is what the device says it records at; without it, the
    // file's own rate for both bounds. Null, with `problem` set, when the file is not sound
    // that can be read.
    static std::unique_ptr<FileMic> load(const std::string& path, std::optional<mic::FrequencyRange> range,
                                         std::string& problem);

    std::vector<std::string> devices() override { return {device_}; }
    mic::FrequencyRange frequencies(const std::string&) override { return range_; }
    std::unique_ptr<mic::MicStream> open(const std::string& device, int frequency, std::string& problem) override;
    void advance(double seconds) override;
    std::string name() const override { return "file:" + device_; }

    // The file's mono samples and their rate; for the streams.
    const std::vector<float>& samples() const { return samples_; }
    int fileRate() const { return fileRate_; }
    // Seconds since the file began to be spoken; 0 until a capture first opened the device.
    double clock() const { return clock_; }

private:
    FileMic() = default;

    std::string device_;
    mic::FrequencyRange range_;
    std::vector<float> samples_;
    int fileRate_ = 0;
    bool speaking_ = false;
    double clock_ = 0;
};

}  // namespace qv::platform::null
