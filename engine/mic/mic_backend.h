// The narrow seam between the microphone service and a capture backend (engine/platform/sdl: a
// real input device filled by SDL's capture thread; engine/platform/null: no device at all, or a
// sound file "spoken" at the pace of the engine's clock). Only the standard library is used here,
// so a backend can implement it without pulling in the rest of the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qv::mic {

// The sample rates a device says it records at, in Hz; 0 and 0 when it cannot say.
struct FrequencyRange {
    int min = 0;
    int max = 0;
    bool operator==(const FrequencyRange&) const = default;
};

// One open input device delivering mono float samples.
class MicStream {
public:
    // Closing: once the destructor returns, the backend's thread writes no more samples.
    virtual ~MicStream() = default;
    virtual int frequency() const = 0;
    // Main thread: moves up to out.size() captured samples, oldest first, into `out` and returns
    // how many. Never waits for the capture thread.
    virtual std::size_t read(std::span<float> out) = 0;
    // Samples the capture thread had to throw away since the last call because the main thread
    // had not collected the earlier ones yet.
    virtual std::uint64_t takeDropped() { return 0; }
};

class MicBackend {
public:
    virtual ~MicBackend() = default;
    // The input devices by name, as the platform lists them now.
    virtual std::vector<std::string> devices() = 0;
    // What `device` ("" for the default device) can record at.
    virtual FrequencyRange frequencies(const std::string& device) = 0;
    // Opens `device` ("" for the default) for mono capture at `frequency` Hz, converting from
    // whatever the hardware gives. Null, with `problem` saying why, when it cannot be opened.
    virtual std::unique_ptr<MicStream> open(const std::string& device, int frequency, std::string& problem) = 0;
    // The engine's per-frame hook with the frame time. A backend whose samples come from a
    // thread of its own keeps real time and ignores it.
    virtual void advance(double seconds) {}
    // For logs and tests: "none", "file:NAME", or "sdl:" followed by the SDL driver.
    virtual std::string name() const = 0;
};

}  // namespace qv::mic
