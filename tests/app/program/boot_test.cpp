// Booting the app as the program does: the data folder, its log and store, the scenes, the
// hand-over from the start scene, a broken scene that stops the start, a data folder that can
// only be read, and the program's exit statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/common/UIMainMenueReferene.h"
#include "app/state/GenderManager.h"
#include "app/state/SaveNotice.h"
#include "app/state/SettingDataManeger.h"
#include "app/state/panels/ProfilePanel.h"
#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/core/quit.h"
#include "engine/prefs/store.h"
#include "engine/scenario/harness.h"
#include "engine/ui/text.h"
#include "src/main/app_boot.h"
#include "tests/engine/services/files/temp_folder.h"
#include "tests/engine/services/prefs/fault_vfs.h"

using namespace qv;
using namespace qv::program;
namespace fs = std::filesystem;

namespace {

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::setEchoToStderr(false);
        // ctest runs each case in its own process, side by side: each gets a folder of its own.
        folder = fs::temp_directory_path() /
                 ("qv_boot_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(::getpid()));
        fs::remove_all(folder);
        options.headless = true;
        options.dataDir = folder.string();
    }
    void TearDown() override {
        log::setFile("");
        prefs::global().openInMemory();
        assets::setDataRoot("");
        fs::remove_all(folder);
        log::setEchoToStderr(true);
    }

    int run(std::vector<const char*> args) {
        args.insert(args.begin(), "qorvath");
        return runProgram(static_cast<int>(args.size()), args.data());
    }

    fs::path folder;
    Options options;
};

}  // namespace

TEST_F(BootTest, OpensTheDataFolderThenHandsOverToTheMainScene) {
    App app(options);
    std::string error;
    ASSERT_TRUE(app.boot(error)) << error;
    EXPECT_TRUE(fs::exists(folder / "qorvath.log"));
    EXPECT_TRUE(prefs::global().isPersistent());
    EXPECT_EQ(fs::path(prefs::global().path()).parent_path(), fs::path(app.dataFolder()));
    ASSERT_TRUE(app.loadStartScene(error)) << error;
    EXPECT_EQ(app.world().activeScene().name(), "start");
    // The start scene opens the main menu scene by itself, within a few frames.
    scenario::Harness h(app.world(), options.frameTime);
    for (int k = 0; k < 600 && app.world().activeScene().name() == "start"; ++k) ASSERT_TRUE(h.frames(1));
    EXPECT_EQ(app.world().activeScene().name(), "MainScne");
    EXPECT_EQ(app.world().activeScene().buildIndex(), 1);
    EXPECT_LT(h.framesRun(), 60);
}

TEST_F(BootTest, ABrokenSceneStopsTheStartWithTheLoadersMessage) {
    assets::setDataRoot(std::string(QV_FIXTURES_DIR) + "/program/broken_data");
    App app(options);
    std::string error;
    EXPECT_FALSE(app.boot(error));
    EXPECT_NE(error.find("the scene 'Makka' does not load: "), std::string::npos) << error;
    EXPECT_NE(error.find("Makka.json:4:"), std::string::npos) << error;
    EXPECT_NE(error.find("NoSuchComponent"), std::string::npos) << error;
}

TEST_F(BootTest, AReadOnlyDataFolderShowsTheUsersNameAndLanguageAndSaysChangesCannotBeSaved) {
    // A returning user: English, the female pilgrim, a name.
    fs::create_directories(folder);
    {
        prefs::Store store;
        ASSERT_TRUE(store.open(folder.string()));
        store.setInt("GL", 3);
        store.setInt("L", 1);
        store.setInt("CI", 1);
        store.setString("KeN", "Sara");
        ASSERT_TRUE(store.close());
    }
    // Without the journal's index (a folder restored from a copy, say) SQLite alone cannot even
    // read the store in a folder it may not write to.
    fs::remove(folder / "prefs.sqlite3-shm");
    const std::string storeFile = (folder / "prefs.sqlite3").string();
    const std::string before = qv::testing::readBytes(storeFile);
    log::Capture capture;
    {
        qv::testing::ReadOnlyFolder readOnly(folder.string());
        App app(options);
        std::string error;
        ASSERT_TRUE(app.boot(error)) << error;
        ASSERT_TRUE(app.loadStartScene(error)) << error;
        scenario::Harness h(app.world(), options.frameTime);
        ASSERT_TRUE(h.waitUntil("UIMainMenueReferene", "!=", scenario::Literal::none(), 5));
        ASSERT_TRUE(h.frames(2));

        // No first launch again: the saved language and character are in force.
        EXPECT_EQ(app::SettingDataManeger::instance->Language(), 1);
        EXPECT_EQ(app::GenderManager::instance->currentIndex, 1);
        EXPECT_TRUE(app::UIMainMenueReferene::instance->MainMenuePanel->activeSelf());
        EXPECT_FALSE(app::UIMainMenueReferene::instance->LanguagePanel->activeSelf());
        // Told, in his language, that changes cannot be saved.
        GameObject* message = app::SaveNotice::instance->shown();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->name, "ChangesCannotBeSaved_Text");
        EXPECT_EQ(message->GetComponent<ui::Text>()->text(),
                  "Changes cannot be saved now. They last until you close the app.");

        ASSERT_TRUE(h.click("/MainCanvas/MainMenuePanel/profileButton"));
        ASSERT_TRUE(h.frames(1));
        auto* profile = app.world().FindObjectOfType<app::ProfilePanel>();
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->nameInputField->text(), "Sara");

        // Quitting with the start counted and nothing saved: told before the app goes.
        requestQuit();
        app.frame();
        EXPECT_FALSE(quitRequested());
        EXPECT_EQ(app::SaveNotice::instance->shown()->name, "ChangesNotSavedAtExit_Text");
    }
    EXPECT_TRUE(capture.containsError("Preferences lost"));
    EXPECT_EQ(qv::testing::readBytes(storeFile), before) << "the store is left as it was";
}

TEST_F(BootTest, TheProgramsExitStatusSaysHowTheRunWent) {
    const std::string dir = "--data-dir=" + folder.string();
    EXPECT_EQ(run({"--help"}), kExitOk);
    EXPECT_EQ(run({"--bogus"}), kExitUsage);
    {
        // With no display to open a window on, the program says how to run headless.
        const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        std::vector<std::pair<std::string, std::string>> saved;
        for (const char* n : names)
            if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
        for (const char* n : names) unsetenv(n);
        EXPECT_EQ(run({dir.c_str()}), kExitUsage);
        for (const auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
    }
    EXPECT_EQ(run({"--headless", "--scenario", "/nonexistent.scenario", dir.c_str()}), kExitUsage);
    EXPECT_EQ(run({"--headless", "--frames", "3", dir.c_str()}), kExitOk);
    assets::setDataRoot(std::string(QV_FIXTURES_DIR) + "/program/broken_data");
    EXPECT_EQ(run({"--headless", "--frames", "1", dir.c_str()}), kExitFailed);
}
