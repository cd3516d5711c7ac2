// The recording tests' fixture: the real program booted headless on a data folder of its own,
// with a sound file as the microphone (--mic-file) and the user past his first launch, driven
// frame by frame through the harness; and the sound files the tests speak into it. A ramp file
// names each of its samples by its value, so that where every recorded sample came from, and
// so whether any was lost or repeated, can be read back from the recording.
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/recording/Mic.h"
#include "engine/assets/data_root.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"
#include "engine/prefs/store.h"
#include "engine/scenario/harness.h"
#include "src/main/app_boot.h"
#include "tests/engine/services/audio/audio_test_files.h"

namespace qv::apptest {

namespace fs = std::filesystem;

// Sample i of a ramp file: exact in a float WAV up to 2^23 samples, and never 0, so that the
// trimming of silence never cuts into it.
inline float rampValue(std::int64_t i) {
    return static_cast<float>(i + 1) / 8388608.0f;
}
inline std::int64_t rampIndex(float v) {
    return std::llround(static_cast<double>(v) * 8388608.0) - 1;
}

inline bool writeRampFile(const std::string& path, int rate, double seconds) {
    std::vector<float> values(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = rampValue(static_cast<std::int64_t>(i));
    return audio::testing::writeSndfile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, rate, values);
}

inline std::vector<float> samplesOf(const audio::AudioClip& clip) {
    std::vector<float> out(static_cast<std::size_t>(clip.samples() * clip.channels()));
    EXPECT_TRUE(clip.getData(out, 0));
    return out;
}

class RecordingApp : public ::testing::Test {
protected:
    RecordingApp() {
        log::setEchoToStderr(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("qv_recording_" + std::string(info->test_suite_name()) + "_" +
                                              info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "in");
    }
    ~RecordingApp() override {
        harness.reset();
        app.reset();
        log::setFile("");
        prefs::global().openInMemory();
        fs::remove_all(folder);
    }

    // A ramp of `seconds` at `rate` Hz as the microphone's file.
    std::string ramp(int rate, double seconds) {
        const std::string path = (folder / "in" / "ramp.wav").string();
        EXPECT_TRUE(writeRampFile(path, rate, seconds));
        return path;
    }

    // Boots with `micFile` as the input device (reporting min..max Hz when given; no device at
    // all when empty) and waits for the main scene's menu. The data folder is folder/data.
    void boot(const std::string& micFile, std::optional<int> min = std::nullopt, std::optional<int> max = std::nullopt,
              float frameTime = 1.0f / 60.0f) {
        bootWith(micFile, {}, min, max, frameTime);
    }
    // The same, with the store holding `seed` (key, int value) besides the launch counter: what
    // an earlier session left.
    void bootWith(const std::string& micFile, const std::vector<std::pair<std::string, int>>& seed,
                  std::optional<int> min = std::nullopt, std::optional<int> max = std::nullopt,
                  float frameTime = 1.0f / 60.0f) {
        program::Options options;
        options.headless = true;
        options.dataDir = (folder / "data").string();
        options.frameTime = frameTime;
        options.mic = micFile.empty() ? program::MicOption{}
                                      : program::MicOption{program::MicOption::Kind::File, micFile, min, max};
        fs::create_directories(folder / "data");
        {
            prefs::Store store;
            ASSERT_TRUE(store.open(*options.dataDir));
            store.setInt("GL", 3);
            // English, so that the texts the tests read are the English meanings.
            store.setInt("L", 1);
            for (const auto& [key, value] : seed) store.setInt(key, value);
            ASSERT_TRUE(store.close());
        }
        app = std::make_unique<program::App>(options);
        std::string error;
        ASSERT_TRUE(app->boot(error)) << error;
        ASSERT_TRUE(app->loadStartScene(error)) << error;
        harness = std::make_unique<scenario::Harness>(app->world(), frameTime, &app->ui());
        ASSERT_TRUE(h().waitUntil("UIMainMenueReferene", "!=", scenario::Literal::none(), 5));
        ASSERT_TRUE(h().frames(1));
    }

    // Free play in the Haram, with the recorder panel opened as the in-game button opens it.
    void openRecorder() {
        ASSERT_TRUE(h().click("/MainCanvas/MainMenuePanel/freePlayButton"));
        ASSERT_TRUE(h().waitUntil("GamePlayManager", "!=", scenario::Literal::none(), 5));
        ASSERT_TRUE(h().frames(1));
        ASSERT_TRUE(h().set("/HaramCanvas/RecoredPanel.activeSelf", true));
        ASSERT_TRUE(h().frames(1));
    }

    // A recording of the catalogue as an earlier save left it: `seconds` of a tone at 8 kHz.
    void saveRecording(const std::string& name, double seconds) {
        fs::create_directories(folder / "data");
        std::vector<float> tone(static_cast<std::size_t>(8000 * seconds));
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.3f * static_cast<float>(std::sin(0.05 * static_cast<double>(i))) + 0.01f;
        ASSERT_TRUE(audio::writeWav(dataFile(name), tone, 1, 8000));
    }

    scenario::Harness& h() { return *harness; }
    app::Mic& mic() { return *app::Mic::me; }
    std::string dataFile(const std::string& name) const { return (folder / "data" / name).string(); }
    std::string dataFolder() const { return (folder / "data").string(); }

    fs::path folder;
    std::unique_ptr<program::App> app;
    std::unique_ptr<scenario::Harness> harness;
};

}  // namespace qv::apptest
