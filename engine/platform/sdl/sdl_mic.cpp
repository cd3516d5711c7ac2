// SdlMic: device names and rates from SDL, and one capture device per stream. The callback runs
// on SDL's capture thread and only pushes into the stream's ring; a full ring counts what it
// could not keep instead of waiting.
#include "engine/platform/sdl/sdl_mic.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "engine/mic/sample_ring.h"

namespace qv::platform::sdl {
namespace {

// About 21 ms at 48 kHz.
constexpr int kBufferFrames = 1024;
// What the ring holds: a frame may come this late before samples are lost.
constexpr int kRingSeconds = 4;

class SdlMicStream final : public mic::MicStream {
public:
    SdlMicStream(int frequency) : frequency_(frequency), ring_(static_cast<std::size_t>(frequency) * kRingSeconds) {}

    ~SdlMicStream() override {
        // Waits for the callback to return; after this SDL never calls it again.
        if (id_ != 0) SDL_CloseAudioDevice(id_);
    }

    std::string open(const std::string& device) {
        SDL_AudioSpec want{};
        want.freq = frequency_;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = kBufferFrames;
        want.callback = &SdlMicStream::callback;
        want.userdata = this;
        SDL_AudioSpec got{};
        // No changes allowed: SDL converts whatever the hardware records to mono float at our rate.
        id_ = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &want, &got, 0);
        if (id_ == 0) return SDL_GetError();
        SDL_PauseAudioDevice(id_, 0);
        return {};
    }

    int frequency() const override { return frequency_; }
    std::size_t read(std::span<float> out) override { return ring_.pop(out.data(), out.size()); }
    std::uint64_t takeDropped() override { return dropped_.exchange(0, std::memory_order_relaxed); }

private:
    static void SDLCALL callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlMicStream*>(user);
        const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
        const std::size_t kept = self->ring_.push(reinterpret_cast<const float*>(stream), count);
        if (kept < count) self->dropped_.fetch_add(count - kept, std::memory_order_relaxed);
    }

    const int frequency_;
    mic::SampleRing ring_;
    std::atomic<std::uint64_t> dropped_{0};
    SDL_AudioDeviceID id_ = 0;
};

class SdlMic final : public mic::MicBackend {
public:
    ~SdlMic() override {
        if (holdsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string start() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
        holdsSubsystem_ = true;
        if (const char* driver = SDL_GetCurrentAudioDriver()) driver_ = driver;
        return {};
    }

    std::vector<std::string> devices() override {
        std::vector<std::string> names;
        if (driver_ == "dummy") return names;
        const int count = SDL_GetNumAudioDevices(1);
        for (int i = 0; i < count; ++i)
            if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
        return names;
    }

    // SDL has no range query: it reports one preferred rate per device, which stands for both
    // bounds here. A driver that cannot say gives 0, and so 0 and 0.
    mic::FrequencyRange frequencies(const std::string& device) override {
        SDL_AudioSpec spec{};
        if (device.empty()) {
            if (SDL_GetDefaultAudioInfo(nullptr, &spec, 1) != 0 &&
                (devices().empty() || SDL_GetAudioDeviceSpec(0, 1, &spec) != 0))
                return {};
            return {spec.freq, spec.freq};
        }
        const int count = SDL_GetNumAudioDevices(1);
        for (int i = 0; i < count; ++i) {
            const char* name = SDL_GetAudioDeviceName(i, 1);
            if (name && device == name && SDL_GetAudioDeviceSpec(i, 1, &spec) == 0) return {spec.freq, spec.freq};
        }
        return {};
    }

    std::unique_ptr<mic::MicStream> open(const std::string& device, int frequency, std::string& problem) override {
        if (driver_ == "dummy") {
            problem = "SDL's dummy driver has no real input device";
            return nullptr;
        }
        auto stream = std::make_unique<SdlMicStream>(frequency);
        problem = stream->open(device);
        if (!problem.empty()) return nullptr;
        return stream;
    }

    std::string name() const override { return "sdl:" + driver_; }

private:
    std::string driver_ = "?";
    bool holdsSubsystem_ = false;
};

}  // namespace

std::unique_ptr<mic::MicBackend> openMicBackend(std::string& problem) {
    auto mic = std::make_unique<SdlMic>();
    problem = mic->start();
    if (!problem.empty()) return nullptr;
    return mic;
}

}  // namespace qv::platform::sdl
