// SDL2 audio output: the device, its callback on SDL's audio thread, and the dummy-driver
// fallback. Each open device holds one reference on SDL's audio subsystem, so other users of
// SDL (window, microphone) keep theirs.
#include "engine/platform/sdl/sdl_audio_device.h"

#include <SDL.h>

namespace qv::platform::sdl {
namespace {

constexpr int kWantedRate = 48000;
// About 21 ms at 48 kHz: short enough for the progress of a clip to look smooth.
constexpr int kBufferFrames = 1024;

class SdlAudioDevice final : public audio::AudioDevice {
public:
    explicit SdlAudioDevice(audio::AudioRenderer& renderer) : renderer_(renderer) {}

    ~SdlAudioDevice() override {
        // Waits for the callback to return; after this SDL never calls it again.
        if (id_ != 0) SDL_CloseAudioDevice(id_);
        if (holdsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Takes the audio subsystem reference first; returns SDL's error when the device does not open.
    std::string open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
        holdsSubsystem_ = true;
        if (const char* driver = SDL_GetCurrentAudioDriver()) driver_ = driver;
        SDL_AudioSpec want{};
        want.freq = kWantedRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBufferFrames;
        want.callback = &SdlAudioDevice::callback;
        want.userdata = this;
        SDL_AudioSpec got{};
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (id_ == 0) return std::string("driver \"") + driver_ + "\": " + SDL_GetError();
        rate_ = got.freq;
        // Opened paused; the rate is set, so the callback may start.
        SDL_PauseAudioDevice(id_, 0);
        return {};
    }

    void advance(double) override {}
    int sampleRate() const override { return rate_; }
    std::string name() const override { return "sdl:" + driver_; }

private:
    static void SDLCALL callback(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        const int frames = bytes / static_cast<int>(2 * sizeof(float));
        self->renderer_.render(reinterpret_cast<float*>(stream), frames, self->rate_);
    }

    audio::AudioRenderer& renderer_;
    SDL_AudioDeviceID id_ = 0;
    int rate_ = kWantedRate;
    std::string driver_ = "?";
    bool holdsSubsystem_ = false;
};

// Opens one device; on failure gives back SDL's reason and leaves SDL as it was.
std::unique_ptr<SdlAudioDevice> tryOpen(audio::AudioRenderer& renderer, std::string& problem) {
    auto device = std::make_unique<SdlAudioDevice>(renderer);
    problem = device->open();
    if (problem.empty()) return device;
    return nullptr;
}

}  // namespace

AudioOpenResult openAudioDevice(audio::AudioRenderer& renderer) {
    AudioOpenResult result;
    if ((result.device = tryOpen(renderer, result.problem))) return result;

    // SDL_AUDIODRIVER in the environment outranks a plain hint, so override it for this one
    // initialisation and hand the choice back to the environment afterwards.
    const bool audioWasUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    std::string dummyProblem;
    if (!audioWasUp) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        result.device = tryOpen(renderer, dummyProblem);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    } else {
        // Someone else (the microphone) holds the audio subsystem on a driver we cannot change.
        dummyProblem = "the audio subsystem is in use on another driver";
    }
    if (!result.device) result.problem += "; dummy driver: " + dummyProblem;
    return result;
}

}  // namespace qv::platform::sdl
