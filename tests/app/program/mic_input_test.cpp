// The microphone backends behind startMic(): the default of each kind of run, a file that is not
// sound, SDL's dummy driver (which only "hears" silence, so counts as no device), and SDL's disk
// driver, whose capture thread feeds a known file through the ring into a clip.
#include "src/main/mic_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/mic/microphone.h"
#include "tests/engine/services/audio/audio_test_files.h"

namespace qv::program {
namespace {

using mic::microphone;

// Sets one environment variable for a test and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class MicInput : public ::testing::Test {
protected:
    void SetUp() override { log::setEchoToStderr(false); }
    void TearDown() override { stopMic(); }
};

TEST_F(MicInput, AWindowRecordsFromSdlAndOtherRunsFromNoDevice) {
    EXPECT_EQ(defaultMic(true).kind, MicOption::Kind::Sdl);
    EXPECT_EQ(defaultMic(false).kind, MicOption::Kind::None);
    std::string error;
    ASSERT_TRUE(startMic(defaultMic(false), error));
    EXPECT_EQ(microphone().backendName(), "none");
    MicOption missing{MicOption::Kind::File, "/nonexistent/speech.wav", std::nullopt, std::nullopt};
    EXPECT_FALSE(startMic(missing, error));
    EXPECT_NE(error.find("--mic-file: \"/nonexistent/speech.wav\" is not a sound file"), std::string::npos) << error;
}

TEST_F(MicInput, SdlsDummyDriverCountsAsNoInputDevice) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    ASSERT_TRUE(startMic(MicOption{MicOption::Kind::Sdl, "", std::nullopt, std::nullopt}, error));
    EXPECT_EQ(microphone().backendName(), "sdl:dummy");
    EXPECT_TRUE(microphone().devices().empty());
    EXPECT_FALSE(microphone().start("", false, 1, 16000));
}

TEST_F(MicInput, SdlsCaptureThreadFillsTheClipWithWhatTheDeviceHeard) {
    audio::testing::ScratchDir dir;
    // SDL's disk driver plays a raw file into the input device in real time, in the format the
    // device was opened with: mono float.
    std::vector<float> heard(24000);
    for (std::size_t i = 0; i < heard.size(); ++i) heard[i] = static_cast<float>(i % 1000) / 1000.0f + 0.001f;
    std::vector<std::uint8_t> bytes(heard.size() * sizeof(float));
    std::memcpy(bytes.data(), heard.data(), bytes.size());
    audio::testing::writeBytes(dir.file("in.raw"), bytes);
    EnvVar driver("SDL_AUDIODRIVER", "disk");
    EnvVar in("SDL_DISKAUDIOFILEIN", dir.file("in.raw"));
    EnvVar out("SDL_DISKAUDIOFILE", dir.file("out.raw"));
    std::string error;
    ASSERT_TRUE(startMic(MicOption{MicOption::Kind::Sdl, "", std::nullopt, std::nullopt}, error));
    ASSERT_EQ(microphone().backendName(), "sdl:disk");
    ASSERT_EQ(microphone().devices().size(), 1u);
    // The disk driver does not say what it records at.
    EXPECT_EQ(microphone().frequencies(""), (mic::FrequencyRange{0, 0}));

    auto clip = microphone().start("", false, 1, 16000);
    ASSERT_TRUE(clip);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (microphone().isRecording("") && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        microphone().advance(0.016);
    }
    ASSERT_FALSE(microphone().isRecording("")) << "the capture did not fill in 10 s";
    std::vector<float> got(16000);
    ASSERT_TRUE(clip->getData(got, 0));
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], heard[i]) << i;
    EXPECT_EQ(microphone().droppedSamples(), 0u);
}

}  // namespace
}  // namespace qv::program
