// The audio backends behind startAudio(): SDL's dummy driver (a real device thread, no sound),
// the fallback from a driver that cannot open, the null device on the engine clock, and SDL's
// disk driver to check what the device thread actually mixed.
#include "src/main/audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "tests/engine/services/audio/audio_test_files.h"

namespace qv::program {
using namespace qv::audio;
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    void set(const char* name, const std::string& value) {
        save(name);
        ::setenv(name, value.c_str(), 1);
    }
    void unset(const char* name) {
        save(name);
        ::unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first, it->second->c_str(), 1);
            else
                ::unsetenv(it->first);
        }
    }

private:
    void save(const char* name) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class AudioOutput : public ::testing::Test {
protected:
    void SetUp() override { log::setEchoToStderr(false); }
    void TearDown() override { stopAudio(); }

    // Polls until `done` holds or `seconds` of wall time pass.
    template <class Fn>
    static bool waitFor(Fn done, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

TEST_F(AudioOutput, SdlOnTheDummyDriverPlaysInRealTimeOnItsOwnThread) {
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "dummy");
    log::Capture cap;
    ASSERT_EQ(startAudio(AudioBackend::Sdl), AudioBackend::Sdl);
    EXPECT_EQ(mixer().deviceName(), "sdl:dummy");
    EXPECT_TRUE(cap.lines().empty());

    AudioSource source;
    source.setClip(AudioClip::create("short", 12000, 1, 48000));
    source.play();
    // The engine's frame hook does not move a source whose time the device thread keeps.
    mixer().advance(10.0);
    EXPECT_LT(source.time(), 0.25);
    ASSERT_TRUE(waitFor([&] { return source.timeSamples() > 0; }, 2.0));
    ASSERT_TRUE(waitFor([&] { return !source.isPlaying(); }, 3.0));
    EXPECT_EQ(source.timeSamples(), 0);
}

TEST_F(AudioOutput, AnImpossibleDriverFallsBackWithOneLogLine) {
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "no_such_driver");
    log::Capture cap;
    const AudioBackend running = startAudio(AudioBackend::Sdl);
    const auto lines = cap.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, log::Level::Plain);
    EXPECT_NE(lines[0].text.find("no output device"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("no_such_driver"), std::string::npos) << lines[0].text;

    // Whichever fallback runs, a clip still plays to its end.
    AudioSource source;
    source.setClip(AudioClip::create("short", 4800, 1, 48000));
    source.play();
    if (running == AudioBackend::Sdl) {
        EXPECT_EQ(mixer().deviceName(), "sdl:dummy");
        EXPECT_TRUE(waitFor([&] { return !source.isPlaying(); }, 3.0));
    } else {
        EXPECT_EQ(mixer().deviceName(), "null");
        mixer().advance(0.1);
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(AudioOutput, TheDefaultDriverEitherOpensOrFallsBackQuietly) {
    // On a machine with no sound card SDL picks ALSA, initialises, and fails to open.
    ScopedEnv env;
    env.unset("SDL_AUDIODRIVER");
    log::Capture cap;
    startAudio(AudioBackend::Sdl);
    EXPECT_LE(cap.lines().size(), 1u);
    EXPECT_NE(mixer().deviceName(), "none");
}

TEST_F(AudioOutput, TheNullDeviceFollowsTheEngineClock) {
    log::Capture cap;
    ASSERT_EQ(startAudio(AudioBackend::Null), AudioBackend::Null);
    EXPECT_EQ(mixer().deviceName(), "null");
    EXPECT_TRUE(cap.lines().empty());
    AudioSource source;
    source.setClip(AudioClip::create("one second", 16000, 1, 16000));
    source.play();
    for (int i = 0; i < 30; ++i) mixer().advance(1.0 / 60);
    EXPECT_NEAR(source.time(), 0.5, 1e-9);
    for (int i = 0; i < 30; ++i) mixer().advance(1.0 / 60);
    EXPECT_FALSE(source.isPlaying());
    // Starting again replaces the device rather than adding one.
    startAudio(AudioBackend::Null);
    EXPECT_EQ(mixer().deviceName(), "null");
}

TEST_F(AudioOutput, TheDeviceThreadMixesTheClipIntoTheOutput) {
    testing::ScratchDir dir;
    const std::string out = dir.file("out.raw");
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "disk");
    env.set("SDL_DISKAUDIOFILE", out);
    ASSERT_EQ(startAudio(AudioBackend::Sdl), AudioBackend::Sdl);
    ASSERT_EQ(mixer().deviceName(), "sdl:disk");

    // A tenth of a second of a constant level, at the device's own rate so nothing is resampled.
    auto clip = AudioClip::fromInterleaved("dc", 1, 48000, std::vector<float>(4800, 0.25f));
    AudioSource source;
    source.setClip(clip);
    source.setVolume(0.5f);
    source.play();
    ASSERT_TRUE(waitFor([&] { return !source.isPlaying(); }, 5.0));
    stopAudio();

    const std::vector<std::uint8_t> raw = testing::readBytes(out);
    std::vector<float> frames(raw.size() / sizeof(float));
    std::memcpy(frames.data(), raw.data(), frames.size() * sizeof(float));
    std::size_t first = frames.size(), last = 0, loud = 0;
    for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
        if (frames[i] == 0.0f && frames[i + 1] == 0.0f) continue;
        EXPECT_EQ(frames[i], 0.125f) << i;
        EXPECT_EQ(frames[i + 1], 0.125f) << i;
        first = std::min(first, i / 2);
        last = i / 2;
        ++loud;
    }
    EXPECT_EQ(loud, 4800u);
    EXPECT_EQ(last - first + 1, 4800u);
}

}  // namespace
}  // namespace qv::program
