// The recorder through the real program with a sound file as the microphone: the rate it picks
// from the device's range, pieces of a minute joined at the stop without losing or repeating a
// sample (also over ten minutes with pauses), pauses that leave trimmed pieces, two recordings
// in a row, the names it saves under, the header it writes, and the files it lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "app/recording/Mic.h"
#include "engine/audio/decode.h"
#include "tests/app/recording/recording_app.h"

namespace qv::apptest {
namespace {

using Rec = RecordingApp;

// The runs of consecutive ramp samples in `values`: where each starts in the file and how long
// it is. A sample lost inside a run or repeated would split it or turn it back.
struct Stretch {
    std::int64_t from;
    std::int64_t length;
};
std::vector<Stretch> runsOf(const std::vector<float>& values) {
    std::vector<Stretch> runs;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int64_t at = rampIndex(values[i]);
        if (runs.empty() || at != runs.back().from + runs.back().length)
            runs.push_back({at, 1});
        else
            ++runs.back().length;
    }
    return runs;
}

TEST(RecorderRate, TheHighestRateOfTheTableInsideTheDevicesRange) {
    const struct {
        int min, max, rate;
    } cases[] = {
        {16000, 48000, 48000}, {0, 0, 11025},       {8000, 8000, 8000},    {44100, 44100, 44100},
        {50000, 90000, 11025}, {1, 400000, 192000}, {22050, 32000, 32000},
    };
    for (const auto& c : cases) EXPECT_EQ(app::Mic::chooseSampleRate(c.min, c.max), c.rate) << c.min << ".." << c.max;
}

TEST_F(Rec, ADeviceOf16To48KilohertzRecordsAt48) {
    log::Capture cap;
    boot(ramp(48000, 1), 16000, 48000);
    EXPECT_EQ(mic().SAMLE_RATE, 48000);
    EXPECT_TRUE(cap.contains("You have 1 input devices:"));
    EXPECT_TRUE(cap.contains("0 : ramp.wav"));
    EXPECT_TRUE(cap.contains("Recording frequency: 48000"));
}

TEST_F(Rec, ADeviceThatCannotSayItsRateRecordsAt11025) {
    boot(ramp(8000, 1), 0, 0);
    EXPECT_EQ(mic().SAMLE_RATE, 11025);
}

// A frame time that a minute is no whole number of, so that pieces fill in the middle of a
// frame, as they do with a real device.
constexpr float kUnevenFrame = 0.017f;

TEST_F(Rec, AHundredAndFiftySecondsArePiecesOfAMinuteJoinedWhole) {
    boot(ramp(8000, 160), std::nullopt, std::nullopt, kUnevenFrame);
    ASSERT_TRUE(h().call("Mic.RecordStart"));
    ASSERT_TRUE(h().wait(150));
    ASSERT_EQ(mic().pausedClip.size(), 3u);
    EXPECT_EQ(mic().pausedClip[0]->samples(), 60 * 8000);
    EXPECT_EQ(mic().pausedClip[1]->samples(), 60 * 8000);
    audio::AudioClipPtr result = mic().StopRecored();
    ASSERT_TRUE(result);
    EXPECT_NEAR(result->length(), 150.0, 0.05);
    EXPECT_TRUE(mic().pausedClip.empty());
    const std::vector<float> values = samplesOf(*result);
    const std::vector<Stretch> runs = runsOf(values);
    ASSERT_EQ(runs.size(), 1u) << "a sample was lost or repeated at " << runs[1].from;
    // The minute the capture never reached is cut: the last sample is the last one heard.
    EXPECT_NE(values.back(), 0.0f);
}

TEST_F(Rec, PauseAndResumeLeaveTwoTrimmedPiecesJoinedAtTheStop) {
    boot(ramp(8000, 30));
    ASSERT_TRUE(h().call("Mic.RecordStart"));
    ASSERT_TRUE(h().wait(10));
    ASSERT_TRUE(h().call("Mic.RecordPause"));
    ASSERT_EQ(mic().pausedClip.size(), 1u);
    EXPECT_NEAR(mic().pausedClip[0]->length(), 10.0, 0.05);
    ASSERT_TRUE(h().wait(3));
    ASSERT_TRUE(h().call("Mic.RecordUnPause"));
    ASSERT_TRUE(h().wait(5));
    ASSERT_TRUE(h().call("Mic.StopRecored"));
    audio::AudioClipPtr result = mic().newClip;
    ASSERT_TRUE(result);
    EXPECT_NEAR(result->length(), 15.0, 0.1);
    // What was said during the pause is not in it; the rest is, in order.
    const std::vector<Stretch> runs = runsOf(samplesOf(*result));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR((runs[1].from - runs[0].from - runs[0].length) / 8000.0, 3.0, 0.05);
}

TEST_F(Rec, TheSecondOfTwoRecordingsHoldsOnlyItself) {
    boot(ramp(8000, 30));
    ASSERT_TRUE(h().call("Mic.RecordStart"));
    ASSERT_TRUE(h().wait(2));
    audio::AudioClipPtr first = mic().StopRecored();
    ASSERT_TRUE(h().wait(1));
    ASSERT_TRUE(h().call("Mic.RecordStart"));
    ASSERT_TRUE(h().wait(3));
    audio::AudioClipPtr second = mic().StopRecored();
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(second->length(), 3.0, 0.05);
    const std::vector<Stretch> a = runsOf(samplesOf(*first)), b = runsOf(samplesOf(*second));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_GT(b[0].from, a[0].from + a[0].length);
}

TEST_F(Rec, AStopBeforeAnythingWasHeardGivesNoRecording) {
    boot(ramp(8000, 5));
    log::Capture cap;
    // Within the same frame: no piece has begun.
    mic().RecordStart();
    EXPECT_FALSE(mic().StopRecored());
    EXPECT_FALSE(mic().newClip);
    EXPECT_TRUE(cap.contains("Too short probably"));
    // A piece begun on a physics step but stopped before the frame collected a sample is no
    // minute of silence either.
    mic().RecordStart();
    mic().onFixedUpdate();
    ASSERT_EQ(mic().pausedClip.size(), 1u);
    EXPECT_FALSE(mic().StopRecored());
    EXPECT_TRUE(mic().pausedClip.empty());
}

TEST_F(Rec, StopAndSaveNamesTheFileAfterTheSceneAndTheNameGiven) {
    boot(ramp(8000, 5));
    ASSERT_TRUE(h().call("Mic.RecordStart"));
    ASSERT_TRUE(h().wait(1));
    ASSERT_TRUE(h().call("Mic.RecordStopAndSave", {scenario::Literal("154210")}));
    EXPECT_EQ(mic().strLastSavedPath, dataFolder() + "/MainScne_154210");
    EXPECT_TRUE(mic().lastSaveOk);
    EXPECT_TRUE(mic().pausedClip.empty());
    auto saved = audio::loadClipFile(dataFile("MainScne_154210.wav"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->frequency(), 8000);
    EXPECT_NEAR(saved->length(), 1.0, 0.05);
}

TEST_F(Rec, SaveAddsTheExtensionUnlessTheNameEndsInItInAnyCase) {
    boot(ramp(8000, 1));
    log::Capture cap;
    mic().Save("Reored3");
    EXPECT_FALSE(mic().lastSaveOk) << "nothing recorded yet, nothing written";
    EXPECT_FALSE(fs::exists(dataFile("Reored3.wav")));
    mic().newClip = audio::AudioClip::fromInterleaved("clip", 1, 8000, std::vector<float>(800, 0.25f));
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"Reored3", "Reored3.wav"},
                 {"Dua.WAV", "Dua.WAV"},
                 {"Talbiyah.Wav", "Talbiyah.Wav"},
                 {"old.wav.bak", "old.wav.bak.wav"}};
    for (const auto& c : cases) {
        mic().Save(c.name);
        EXPECT_TRUE(mic().lastSaveOk) << c.name;
        EXPECT_TRUE(fs::exists(dataFile(c.file))) << c.name;
        EXPECT_EQ(mic().strLastSavedPath, dataFolder() + "/" + c.name);
        EXPECT_TRUE(cap.contains(dataFile(c.file))) << "the full path is logged";
    }
    EXPECT_FALSE(fs::exists(dataFile("Dua.WAV.wav")));
}

TEST_F(Rec, TheHeaderOfAKnownClipByteForByte) {
    boot(ramp(8000, 1));
    // A thousand samples at 11025 Hz, one of them too loud for 16 bits.
    std::vector<float> values(1000, 0.5f);
    values[7] = 1.7f;
    mic().newClip = audio::AudioClip::fromInterleaved("clip", 1, 11025, values);
    mic().Save("Reored3");
    const std::vector<std::uint8_t> bytes = audio::testing::readBytes(dataFile("Reored3.wav"));
    ASSERT_EQ(bytes.size(), 2044u);
    const std::array<std::uint8_t, 44> header{
        'R',  'I',  'F',  'F',  0xF4, 0x07, 0x00, 0x00,               // 2036: the file's length less 8
        'W',  'A',  'V',  'E',  'f',  'm',  't',  ' ',  16, 0, 0, 0,  // the format chunk's length
        1,    0,    1,    0,                                          // PCM, one channel
        0x11, 0x2B, 0x00, 0x00,                                       // 11025 Hz
        0x22, 0x56, 0x00, 0x00,                                       // 22050 bytes a second
        2,    0,    16,   0,                                          // 2 bytes a frame, 16 bits
        'd',  'a',  't',  'a',  0xD0, 0x07, 0x00, 0x00,               // 2000 bytes of samples
    };
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    auto sample = [&](std::size_t i) { return static_cast<std::int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8); };
    EXPECT_EQ(sample(0), 16383);
    EXPECT_EQ(sample(7), 32767) << "clamped, not wrapped";
}

TEST_F(Rec, TheFileListHoldsTheRecordingsOfEverySubfolderAndNothingElse) {
    boot(ramp(8000, 1));
    fs::create_directories(folder / "data" / "Journey" / "Day1");
    for (const char* name :
         {"Reored0.wav", "Journey/Day1/MainScne_154210.wav", "Journey/notes.txt", ".Reored1.wav.tmp-77-0"})
        audio::testing::writeBytes(dataFile(name), {1});
    std::vector<std::string> names = mic().LoadFileNames();
    EXPECT_EQ(names, (std::vector<std::string>{dataFile("Journey/Day1/MainScne_154210.wav"), dataFile("Reored0.wav")}));
}

TEST_F(Rec, TenMinutesWithPausesLoseAndRepeatNoSample) {
    boot(ramp(8000, 11 * 60), std::nullopt, std::nullopt, kUnevenFrame);
    const double parts[] = {250, 200, 150};
    const double pauses[] = {7.3, 0.5};
    ASSERT_TRUE(h().call("Mic.RecordStart"));
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(h().wait(parts[k]));
        if (k == 2) break;
        ASSERT_TRUE(h().call("Mic.RecordPause"));
        ASSERT_TRUE(h().wait(pauses[k]));
        ASSERT_TRUE(h().call("Mic.RecordUnPause"));
    }
    ASSERT_TRUE(h().call("Mic.StopRecored"));
    ASSERT_TRUE(mic().newClip);
    const std::vector<float> values = samplesOf(*mic().newClip);
    const std::vector<Stretch> runs = runsOf(values);
    // One run for each stretch between pauses: every piece boundary inside joined seamlessly.
    ASSERT_EQ(runs.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(runs[k].length / 8000.0, parts[k], 0.05) << "part " << k;
    for (int k = 0; k < 2; ++k) {
        const std::int64_t gap = runs[k + 1].from - (runs[k].from + runs[k].length);
        EXPECT_GT(gap, 0) << "after pause " << k;
        EXPECT_NEAR(gap / 8000.0, pauses[k], 0.05) << "after pause " << k;
    }
    // The saved file holds every one of them.
    mic().Save("Reored0");
    EXPECT_EQ(fs::file_size(dataFile("Reored0.wav")), 44 + 2 * values.size());
}

}  // namespace
}  // namespace qv::apptest
