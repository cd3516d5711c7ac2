// The gameplay scene's ambient sounds: the crowd and the birds after the call to prayer, the
// mute that follows the ambient sound setting without stopping anything, and the sound player
// that loops "11.wav" from the ambient folder of the settings (or of QORVATH_AMBIENT_DIR), and
// plays nothing, with a clear line, when the folder or the file is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/guidance/AmbientSoundFolder.h"
#include "app/guidance/AudioController.h"
#include "app/guidance/GamePlaySoundPlayManager.h"
#include "app/guidance/GamePlaySounds.h"
#include "engine/assets/data_root.h"
#include "tests/app/guidance/guidance_test_world.h"

namespace qv::apptest {
namespace {

namespace fs = std::filesystem;

const std::string kFixtureFolder = std::string(QV_FIXTURES_DIR) + "/app/guidance/ambient";

class AmbientTest : public GuidanceTest {
protected:
    // The call to prayer (12 s, starting by itself), the crowd and the birds (loops), with
    // the order keeper and the mute switch on the parent.
    void makeSoundscape(bool adanPlays) {
        GameObject* root = inactive("AmbientSounds");
        manager = root->AddComponent<app::GamePlaySoundPlayManager>();
        sounds = root->AddComponent<app::GamePlaySounds>();
        adan = source(root, "adanSound", 12.0, false);
        adan->playOnAwake = adanPlays;
        people = source(root, "peopleSound", 15.0, true);
        birds = source(root, "birdSound", 15.0, true);
        manager->adanSound = Ref<AudioSource>(adan);
        manager->peopleSound = Ref<AudioSource>(people);
        manager->birdSound = Ref<AudioSource>(birds);
        sounds->audioSource = {Ref<AudioSource>(adan), Ref<AudioSource>(people), Ref<AudioSource>(birds)};
        root->SetActive(true);
    }

    AudioSource* source(GameObject* parent, const std::string& name, double seconds, bool loop) {
        auto* s = world.createObject(name, &parent->transform())->AddComponent<AudioSource>();
        s->clip = silentClip(name, seconds);
        s->loop = loop;
        return s;
    }

    // Frames until the controller's request has come back (file reads finish on the network
    // thread) with a clip or with its line in the log; none when it had no folder to ask.
    void waitForLoad(app::AudioController* c) {
        log::Capture cap;
        for (int i = 0; i < 5000 && !c->soundPath.empty() && !c->audioClip && !cap.contains("AudioController:"); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        frames(2);
    }

    app::AudioController* controllerWithFolder(const std::string& folder) {
        setenv(app::kAmbientDirVariable, folder.c_str(), 1);
        auto* c = spawn<app::AudioController>("AudioController");
        unsetenv(app::kAmbientDirVariable);
        waitForLoad(c);
        return c;
    }

    app::GamePlaySoundPlayManager* manager = nullptr;
    app::GamePlaySounds* sounds = nullptr;
    AudioSource *adan = nullptr, *people = nullptr, *birds = nullptr;
};

TEST_F(AmbientTest, CrowdAndBirdsStartOnceWhenTheCallToPrayerHasEnded) {
    makeSoundscape(true);
    frames(60);
    EXPECT_TRUE(adan->isPlaying());
    EXPECT_FALSE(people->isPlaying());
    EXPECT_FALSE(manager->isFinshedAdan);
    runFor(12.0);
    EXPECT_FALSE(adan->isPlaying());
    EXPECT_TRUE(manager->isFinshedAdan);
    EXPECT_TRUE(people->isPlaying());
    EXPECT_TRUE(birds->isPlaying());

    people->Stop();  // whoever stops them later: they are not started again
    frames(10);
    EXPECT_FALSE(people->isPlaying());
}

TEST_F(AmbientTest, WithoutACallToPrayerOnTheFirstFrameCrowdAndBirdsStartAtOnce) {
    makeSoundscape(false);
    frames(1);
    EXPECT_TRUE(people->isPlaying());
    EXPECT_TRUE(birds->isPlaying());
}

TEST_F(AmbientTest, WithAmbientSoundOffEverythingPlaysMutedAndTurningItOnIsHeardAtOnce) {
    settings->settingData.ambaintSound = 0;
    makeSoundscape(true);
    runFor(13.0);
    for (AudioSource* s : {adan, people, birds}) EXPECT_TRUE(s->state().mute()) << s->gameObject()->name;
    EXPECT_TRUE(people->isPlaying());
    const double crowdTime = people->time();

    settings->settingData.ambaintSound = 1;
    sounds->ActiveSFX();
    for (AudioSource* s : {adan, people, birds}) EXPECT_FALSE(s->state().mute()) << s->gameObject()->name;
    EXPECT_TRUE(people->isPlaying());
    EXPECT_EQ(people->time(), crowdTime) << "not restarted";

    // Any value but 1 means muted.
    settings->settingData.ambaintSound = 7;
    sounds->ActiveSFX();
    EXPECT_TRUE(birds->state().mute());
}

TEST_F(AmbientTest, TheSoundPlayerLoopsItsFileFromTheSettingsFolderOrTheOverride) {
    // The shipped settings name a folder of the data root that holds the file.
    auto* shipped = spawn<app::AudioController>("Shipped");
    waitForLoad(shipped);
    ASSERT_NE(shipped->audioClip, nullptr);
    EXPECT_EQ(shipped->soundPath,
              "file://" + fs::path(assets::dataPath("media/audio/ambient")).lexically_normal().string() + "/");

    // A folder with a space in its name, as the user's data folder may have.
    const fs::path spaced = fs::temp_directory_path() / "qv ambient test";
    fs::create_directories(spaced);
    fs::copy_file(kFixtureFolder + "/11.wav", spaced / "11.wav", fs::copy_options::overwrite_existing);
    for (const std::string& folder : {kFixtureFolder, spaced.string()}) {
        app::AudioController* c = controllerWithFolder(folder);
        ASSERT_NE(c->audioClip, nullptr) << folder;
        EXPECT_EQ(c->audioClip->name(), "11.wav");
        EXPECT_NEAR(c->audioClip->length(), 0.5, 1e-6);
        EXPECT_EQ(c->audioSource->clip, c->audioClip);
        EXPECT_TRUE(c->audioSource->loop);
        runFor(1.2);  // past the clip's end
        EXPECT_TRUE(c->audioSource->isPlaying()) << folder;
    }
    fs::remove_all(spaced);
}

TEST_F(AmbientTest, AMissingFolderOrFileIsLoggedAndNothingPlays) {
    const fs::path empty = fs::temp_directory_path() / "qv_ambient_empty";
    fs::create_directories(empty);
    const struct {
        std::string folder;
        const char* line;
    } cases[] = {
        {"/nonexistent/qv/ambient", "the folder /nonexistent/qv/ambient does not exist"},
        {empty.string(), "gave no sound; nothing plays"},
    };
    for (const auto& c : cases) {
        log::Capture cap;
        app::AudioController* controller = controllerWithFolder(c.folder);
        EXPECT_TRUE(cap.containsError(c.line)) << c.folder;
        EXPECT_EQ(controller->audioClip, nullptr);
        EXPECT_FALSE(controller->audioSource->isPlaying());
    }
    fs::remove_all(empty);
}

TEST(AmbientSoundFolder, FileAddressesAreEscapedPartByPart) {
    EXPECT_EQ(app::fileAddressOfFolder("/srv/qorvath/ambient"), "file:///srv/qorvath/ambient/");
    EXPECT_EQ(app::fileAddressOfFolder("/home/a b/#1"), "file:///home/a%20b/%231/");
}

}  // namespace
}  // namespace qv::apptest
