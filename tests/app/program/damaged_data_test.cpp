// The program over a copy of the shipped data with one file damaged, as a bad download, a failing
// disk or a slip in an editor leaves it: the app still starts and reaches the gameplay scene, and
// the damaged file is one error line naming it. A damaged clip plays as silence and the other
// clips play; a damaged rite animation ends as it starts and the rite goes on to its end panel.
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
    const char* file;         // under the data root
    const char* replacement;  // the file's new contents; null: the file is cut short by 100 bytes
    const char* fault;        // in the error line
    const char* then;         // more scenario lines
};

class DamagedData : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        log::setEchoToStderr(false);
        folder = fs::temp_directory_path() /
                 ("qv_damaged_data_" + std::string(GetParam().label) + "_" + std::to_string(::getpid()));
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

TEST_P(DamagedData, TheAppStartsAndTheFileIsOneErrorLine) {
    const Damage& damage = GetParam();
    const fs::path damaged = folder / "data" / damage.file;
    if (damage.replacement)
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << damage.replacement;
    else
        fs::resize_file(damaged, fs::file_size(damaged) - 100);
    const fs::path script = folder / "damaged.scenario";
    std::ofstream(script) << kScenario << damage.then;
    const std::string dataDir = "--data-dir=" + (folder / "user").string();
    std::vector<const char*> args = {"qorvath", "--headless", "--scenario", script.c_str(), dataDir.c_str()};

    log::Capture cap;
    EXPECT_EQ(program::runProgram(static_cast<int>(args.size()), args.data()), program::kExitOk);
    std::vector<std::string> errors;
    for (const log::Line& line : cap.lines())
        if (line.level == log::Level::Error) errors.push_back(line.text);
    std::string all;
    for (const std::string& e : errors) all += "\n  " + e;
    ASSERT_EQ(errors.size(), 1u) << "the damaged file is reported once, and nothing else is wrong:" << all;
    EXPECT_NE(errors[0].find(damage.file), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(damage.fault), std::string::npos) << errors[0];
    EXPECT_TRUE(cap.contains("Scenario passed"));
}

INSTANTIATE_TEST_SUITE_P(
    OneFile, DamagedData,
    ::testing::Values(Damage{"UrduGuideClip", "media/audio/guide/ur/05.ogg", nullptr, "it is truncated",
                             "call GuideVoiceController.PlayByIndex 5\nframes 2\n"
                             "expect GuideVoiceController.audioSource.isPlaying == false\n"},
                      // The birds join the crowd when the call to prayer ends.
                      Damage{"CrowdSound", "media/audio/ambient/crowd.ogg", nullptr, "it is truncated",
                             "wait-until /AmbientSounds/birdSound.AudioSource.isPlaying == true 60\n"},
                      // Nothing at start needs a setting, but the broken file is said at once.
                      Damage{"Settings", "settings.json",
                             "{\"storePageUrl\": \"https://store.example.com/apps/qorvath\",\n}",
                             "settings.json:2:1: a comma before '}' is not allowed", ""},
                      Damage{"RamalTimeline", "assets/timelines/ramal.json", nullptr,
                             "(the scene goes on with an empty Timeline in its place)",
                             "call UmraSteps.Ramel\n"
                             "wait-until /HaramCanvas/EndVedioPanel.activeSelf == true 1\n"
                             "expect /HaramCanvas/SkipPanel7.activeSelf == false\n"},
                      // The rest of the act plays; only the mistyped track's figure stays put.
                      Damage{"TimelineTrackWithoutObject", "assets/timelines/ramal.json",
                             R"({"version": 1, "type": "Timeline", "fields": {"transformTracks": [
                                  {"target": "Camera", "keys": [{"time": 0}, {"time": 2, "position": [0, 1, 0]}]},
                                  {"target": "Pilgrm", "keys": [{"time": 0}]}]}})",
                             "below this object (data/assets/timelines/ramal.json: $.fields.transformTracks[1].target)",
                             "call UmraSteps.Ramel\n"
                             "wait 1\n"
                             "expect AnimationSceneManager.isPlaying == true\n"
                             "wait-until /HaramCanvas/EndVedioPanel.activeSelf == true 2\n"},
                      // Nothing at start moves the garments, but the broken file is said at once.
                      Damage{"GarmentController", "assets/anim/garments.json",
                             R"({"version": 1, "type": "AnimatorController", "fields": {
                                  "parameters": [{"name": "Play"}], "states": [{"name": "Folded"}],
                                  "transitions": [{"from": "Folded", "to": "Draped", "exitTime": 1}]}})",
                             "data/assets/anim/garments.json: $.fields.transitions[0].to", ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
