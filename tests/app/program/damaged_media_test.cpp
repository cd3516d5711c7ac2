// The program over a copy of the shipped data with one clip damaged, as a bad download or a
// failing disk leaves it: the app still starts and reaches the gameplay scene, the damaged clip
// is one error line naming its file and plays as silence, and the other clips play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/prefs/store.h"
#include "src/main/app_boot.h"

using namespace qv;
namespace fs = std::filesystem;

namespace {

// Urdu, a known user (no first-launch flow): a guide clip in the main scene, then free play in
// the gameplay scene with the call to prayer; each case adds what shows its clip silent and the
// rest playing.
constexpr const char* kScenario = R"(pref-set GL int 5
pref-set CI int 1
pref-set L int 3
wait-until UIMainMenueReferene != none 5
frames 1
call GuideVoiceController.PlayByIndex 4
frames 2
expect GuideVoiceController.audioSource.isPlaying == true
click /MainCanvas/MainMenuePanel/freePlayButton
wait-until GamePlayManager != none 5
frames 1
expect /AmbientSounds/adanSound.AudioSource.isPlaying == true
)";

struct Damage {
    const char* label;
    const char* file;  // under the data root
    const char* then;  // more scenario lines
};

class DamagedMedia : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        log::setEchoToStderr(false);
        folder = fs::temp_directory_path() / ("qv_damaged_media_" + std::string(GetParam().label) + "_" +
                                              std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(std::string(QV_SOURCE_DIR) + "/data", folder / "data", fs::copy_options::recursive);
        assets::setDataRoot((folder / "data").string());
        assets::clearAssetCache();
    }
    void TearDown() override {
        log::setFile("");
        prefs::global().openInMemory();
        assets::setDataRoot("");
        assets::clearAssetCache();
        fs::remove_all(folder);
        log::setEchoToStderr(true);
    }

    fs::path folder;
};

TEST_P(DamagedMedia, TheAppStartsAndTheClipIsOneLineOfErrorAndSilence) {
    const fs::path clip = folder / "data" / GetParam().file;
    // Cut short by 100 bytes, as an interrupted copy leaves a file.
    fs::resize_file(clip, fs::file_size(clip) - 100);
    const fs::path script = folder / "damaged.scenario";
    std::ofstream(script) << kScenario << GetParam().then;
    const std::string dataDir = "--data-dir=" + (folder / "user").string();
    std::vector<const char*> args = {"qorvath", "--headless", "--scenario", script.c_str(), dataDir.c_str()};

    log::Capture cap;
    EXPECT_EQ(program::runProgram(static_cast<int>(args.size()), args.data()), program::kExitOk);
    std::vector<std::string> naming;
    for (const log::Line& line : cap.lines()) {
        if (line.level == log::Level::Error) {
            EXPECT_NE(line.text.find(clip.string()), std::string::npos) << line.text;
        }
        if (line.text.find(fs::path(GetParam().file).filename().string()) != std::string::npos)
            naming.push_back(line.text);
    }
    ASSERT_EQ(naming.size(), 1u) << "the damaged clip is reported once";
    EXPECT_NE(naming[0].find("truncated"), std::string::npos) << naming[0];
    EXPECT_TRUE(cap.contains("Scenario passed"));
}

INSTANTIATE_TEST_SUITE_P(OneClip, DamagedMedia,
                         ::testing::Values(Damage{"UrduGuideClip", "media/audio/guide/ur/05.ogg",
                                                  "call GuideVoiceController.PlayByIndex 5\nframes 2\n"
                                                  "expect GuideVoiceController.audioSource.isPlaying == false\n"},
                                           // The birds join the crowd when the call to prayer ends.
                                           Damage{"CrowdSound", "media/audio/ambient/crowd.ogg",
                                                  "wait-until /AmbientSounds/birdSound.AudioSource.isPlaying == "
                                                  "true 60\n"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
