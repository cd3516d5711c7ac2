// The microphone service on the file backend (a sound file spoken at the pace of the clock): the
// refusals, a capture that fills and ends by itself, the next capture that goes on from the very
// next sample, an end that keeps what arrived, looping, and the file's resampling and mix-down.
#include "engine/mic/microphone.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/null/file_mic.h"
#include "tests/engine/services/audio/audio_test_files.h"

namespace qv::mic {
namespace {

using audio::testing::ScratchDir;
using platform::null::FileMic;

constexpr double kFrame = 1.0f / 60.0f;  // the engine's frame time, a float like World's

// Sample i of the test file: exact in a float WAV, and never 0, so that where each recorded
// sample came from can be read back from its value.
float ramp(std::int64_t i) {
    return static_cast<float>(i + 1) / 1048576.0f;
}
std::int64_t indexOf(float v) {
    return std::llround(v * 1048576.0) - 1;
}

std::string writeRamp(const ScratchDir& dir, int rate, double seconds, int channels = 1) {
    std::vector<float> values;
    const auto frames = static_cast<std::int64_t>(rate * seconds);
    for (std::int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) values.push_back(ramp(i));
    const std::string path = dir.file("ramp.wav");
    EXPECT_TRUE(audio::testing::writeSndfile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, channels, rate, values));
    return path;
}

std::vector<float> samplesOf(const audio::AudioClip& clip) {
    std::vector<float> out(static_cast<std::size_t>(clip.samples()));
    EXPECT_TRUE(clip.getData(out, 0));
    return out;
}

class MicrophoneTest : public ::testing::Test {
protected:
    void SetUp() override { log::setEchoToStderr(false); }

    void useFile(int rate, double seconds, std::optional<FrequencyRange> range = std::nullopt, int channels = 1) {
        std::string problem;
        auto file = FileMic::load(writeRamp(dir, rate, seconds, channels), range, problem);
        ASSERT_TRUE(file) << problem;
        mic.setBackend(std::move(file));
    }
    // Frames until the capture ends by itself; false when it is still running after `limit` s.
    bool runUntilFull(double limit = 10) {
        for (double t = 0; t < limit; t += kFrame) {
            mic.advance(kFrame);
            if (!mic.isRecording("")) return true;
        }
        return false;
    }
    void runFor(double seconds) {
        for (double t = 0; t + 1e-9 < seconds; t += kFrame) mic.advance(kFrame);
    }

    ScratchDir dir;
    Microphone mic;
};

TEST_F(MicrophoneTest, RefusesWhatItCannotRecordWithOneLineForEachNewReason) {
    {
        log::Capture cap;
        EXPECT_EQ(mic.backendName(), "none");
        EXPECT_FALSE(mic.start("", false, 60, 11025));
        EXPECT_FALSE(mic.start("", false, 60, 11025));
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_EQ(cap.lines()[0].text, "Microphone: nothing is recorded: there is no input device");
        EXPECT_EQ(cap.lines()[0].level, log::Level::Plain);
    }
    useFile(8000, 1);
    const struct {
        int seconds;
        int frequency;
        const char* why;
    } cases[] = {
        {0, 8000, "a capture of 0 seconds"}, {3601, 8000, "a capture of 3601 seconds"},   {60, 0, "at 0 Hz"},
        {60, 400000, "at 400000 Hz"},        {3600, 384000, "longer than a clip may be"},
    };
    for (const auto& c : cases) {
        log::Capture cap;
        EXPECT_FALSE(mic.start("", false, c.seconds, c.frequency)) << c.why;
        EXPECT_TRUE(cap.containsError(c.why)) << c.why;
    }
    log::Capture cap;
    EXPECT_FALSE(mic.start("no such device", false, 1, 8000));
    EXPECT_TRUE(cap.containsError("there is no input device called \"no such device\""));
    EXPECT_TRUE(mic.start("", false, 1, 8000));
    EXPECT_TRUE(mic.isRecording(""));
    EXPECT_FALSE(mic.isRecording("ramp.wav"));
}

TEST_F(MicrophoneTest, ThePieceAfterAFullOneGoesOnFromTheVeryNextSample) {
    useFile(8000, 10);
    EXPECT_EQ(mic.backendName(), "file:ramp.wav");
    EXPECT_EQ(mic.devices(), std::vector<std::string>{"ramp.wav"});
    auto first = mic.start("", false, 1, 8000);
    ASSERT_TRUE(first);
    ASSERT_TRUE(runUntilFull());
    EXPECT_EQ(mic.position(""), 8000);
    // The next piece starts a frame later, as a recorder's next physics step would start it.
    auto second = mic.start("", false, 1, 8000);
    ASSERT_TRUE(second);
    ASSERT_TRUE(runUntilFull());
    std::vector<float> joined = samplesOf(*first);
    const std::vector<float> more = samplesOf(*second);
    joined.insert(joined.end(), more.begin(), more.end());
    for (std::size_t i = 0; i < joined.size(); ++i) ASSERT_EQ(indexOf(joined[i]), static_cast<std::int64_t>(i)) << i;

    // A start long after the end gets what is said then: the hand-over has lapsed.
    runFor(1.0);
    auto late = mic.start("", false, 1, 8000);
    ASSERT_TRUE(late);
    runFor(0.1);
    EXPECT_GE(indexOf(samplesOf(*late)[0]), 16000 + 8000 - 200);
}

TEST_F(MicrophoneTest, EndKeepsWhatArrivedAndTheSpeakerGoesOnMeanwhile) {
    useFile(8000, 10);
    auto clip = mic.start("", false, 60, 8000);
    ASSERT_TRUE(clip);
    runFor(0.5);
    mic.end("");
    EXPECT_FALSE(mic.isRecording(""));
    const std::int64_t got = mic.position("");
    EXPECT_NEAR(static_cast<double>(got), 4000, 140);
    const std::vector<float> values = samplesOf(*clip);
    for (std::int64_t i = 0; i < got; ++i) ASSERT_EQ(indexOf(values[static_cast<std::size_t>(i)]), i);
    EXPECT_EQ(values[static_cast<std::size_t>(got)], 0.0f);
    // Nothing more is written after the end.
    runFor(0.25);
    EXPECT_EQ(samplesOf(*clip)[static_cast<std::size_t>(got)], 0.0f);
    auto again = mic.start("", false, 60, 8000);
    ASSERT_TRUE(again);
    runFor(0.1);
    EXPECT_NEAR(static_cast<double>(indexOf(samplesOf(*again)[0])), 6000, 140);
}

TEST_F(MicrophoneTest, ALoopingCaptureWrapsToItsStart) {
    useFile(8000, 10);
    auto clip = mic.start("", true, 1, 8000);
    ASSERT_TRUE(clip);
    runFor(1.5);
    EXPECT_TRUE(mic.isRecording(""));
    EXPECT_NEAR(static_cast<double>(mic.position("")), 4000, 140);
    EXPECT_EQ(indexOf(samplesOf(*clip)[0]), 8000);
}

TEST_F(MicrophoneTest, TheFileIsResampledMixedDownAndSilentAfterItsEnd) {
    useFile(16000, 0.5, FrequencyRange{16000, 48000}, 2);
    EXPECT_EQ(mic.frequencies(""), (FrequencyRange{16000, 48000}));
    auto clip = mic.start("", false, 1, 8000);
    ASSERT_TRUE(clip);
    ASSERT_TRUE(runUntilFull());
    const std::vector<float> values = samplesOf(*clip);
    for (std::size_t k = 0; k < 3999; ++k) ASSERT_EQ(indexOf(values[k]), static_cast<std::int64_t>(2 * k)) << k;
    for (std::size_t k = 4000; k < values.size(); ++k) ASSERT_EQ(values[k], 0.0f) << k;
}

TEST(FileMic, RefusesAFileThatIsNotSound) {
    ScratchDir dir;
    audio::testing::writeBytes(dir.file("notes.wav"), {'h', 'e', 'l', 'l', 'o'});
    std::string problem;
    log::setEchoToStderr(false);
    EXPECT_FALSE(FileMic::load(dir.file("notes.wav"), std::nullopt, problem));
    EXPECT_NE(problem.find("is not a sound file that can be read"), std::string::npos) << problem;
    EXPECT_FALSE(FileMic::load(dir.file("missing.wav"), std::nullopt, problem));
}

}  // namespace
}  // namespace qv::mic
