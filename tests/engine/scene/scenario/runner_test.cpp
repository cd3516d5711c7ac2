// The runner: the fixture scenarios played through the harness on the fixture scenes (the
// same files the program test runs), the store commands that run before the start scene, the
// checks made before anything runs, and the file:line of a failure.
#include "engine/scenario/runner.h"

#include <unistd.h>
#include <filesystem>

#include "engine/assets/data_root.h"
#include "engine/scene/scene_file_loader.h"
#include "tests/engine/scene/scenario/scenario_fixture.h"

using namespace qv;
using namespace qv::scenario;
using namespace qv::test;

namespace {

// The full path also turns up in failure messages, since a loaded script is named by the path it
// was loaded from.
const std::string kScenarios = std::string(QV_FIXTURES_DIR) + "/scenarios";

// Reads the component's preference when it is created, as app components read saved progress.
class PrefReader : public Component {
public:
    // The same -1 is the fallback in onCreate, so a missing preference cannot be taken for the 7
    // or 8 that the test stores.
    int seen = -1;
    // Reads the store once. A later change of the preference does not reach seen, which is what
    // lets a test tell when the value was written.
    void onCreate() override { seen = prefs::global().getInt("Seed", -1); }
};

// A world on the fixture data root, with the three scenes the program registers.
class RunnerTest : public ::testing::Test {
protected:
    // Types are registered before any scene loads, and the quit request, the input state and the
    // preference store are shared by the whole process, so each is put in a known state first. The
    // harness comes last because it is built on the world.
    void SetUp() override {
        log::setEchoToStderr(false);
        ui::registerTypes();
        scenario::registerTypes();
        registerType<PrefReader>("PrefReader").field("seen", &PrefReader::seen);
        clearQuitRequest();
        Input::reset();
        // ctest runs each case in its own process, side by side: each gets a folder of its own.
        folder = std::filesystem::temp_directory_path() /
                 ("qv_runner_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(::getpid()));
        // A process id can come round again, so whatever an earlier run left under this name is
        // cleared first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        prefs::global().open(folder.string());
        assets::setDataRoot(kScenarios + "/data");
        world = std::make_unique<World>();
        addSceneFile(world->scenes(), "start", 0, "scenes/start.json");
        addSceneFile(world->scenes(), "MainScne", 1, "scenes/MainScne.json");
        addSceneFile(world->scenes(), "Makka", 2, "scenes/Makka.json");
        harness = std::make_unique<Harness>(*world);
        harness->setDataFolder(folder.string());
    }
    // Undoes SetUp in reverse: the harness goes before the world it refers to, and the store moves
    // to memory before the folder holding its data is deleted.
    void TearDown() override {
        harness.reset();
        world.reset();
        prefs::global().openInMemory();
        assets::setDataRoot("");
        std::filesystem::remove_all(folder);
        log::setEchoToStderr(true);
    }

    Result playFile(const std::string& name) {
        Script script;
        std::vector<std::string> errors;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(loadScript(kScenarios + "/" + name, script, errors)) << (errors.empty() ? "" : errors[0]);
        return playScript(std::move(script));
    }
    // Checks the script first and returns just the first problem found, so a script that fails the
    // check never loads a scene.
    Result playScript(Script script) {
        Runner runner(*harness, std::move(script));
        std::vector<std::string> errors;
        if (!runner.check(errors)) return Result::fail(errors[0]);
        // The scene load is handed over as a function so that the runner can carry out the leading
        // store commands before calling it.
        return runner.play([&](std::string& error) {
            if (world->scenes().LoadScene(0)) return true;
            error = "see the log";
            return false;
        });
    }

    std::filesystem::path folder;
    std::unique_ptr<World> world;
    std::unique_ptr<Harness> harness;
};

}  // namespace

TEST_F(RunnerTest, ThePassingFixtureMenuPasses) {
    Result r = playFile("menu_passes.scenario");
    EXPECT_TRUE(passed(r));
    EXPECT_EQ(world->activeScene().name(), "Makka");
}

TEST_F(RunnerTest, TheFailingFixtureStopsAtItsSixthLine) {
    Result r = playFile("menu_fails.scenario");
    ASSERT_FALSE(r);
    EXPECT_EQ(
        r.message,
        kScenarios + "/menu_fails.scenario:6: expect /MainCanvas/Title.text == \"Settings\": found \"Main menu\"");
}

TEST_F(RunnerTest, StoreCommandsAtTheTopRunBeforeTheStartScene) {
    // The builder runs when the scene is loaded, not here, so the PrefReader made in it sees the
    // store as it is at that moment.
    world->scenes().addScene("seeded", 5, [](Scene& into, std::string&) {
        into.addRoot(std::make_unique<GameObject>("Reader"))->AddComponent<PrefReader>();
        return true;
    });
    Script script;
    std::vector<std::string> errors;
    // The first two commands run before the scene loads, so seen becomes 7. The second pref-set
    // comes after the first expect, when the reader already exists: the store then holds 8 while
    // seen stays 7.
    ASSERT_TRUE(
        parseScript("pref-set Seed int 7\n"
                    "pref-delete Other\n"
                    "expect PrefReader.seen == 7\n"
                    "pref-set Seed int 8\n"
                    "expect PrefReader.seen == 7\n"
                    "expect-pref Seed == 8\n",
                    "seed.scenario", script, errors));
    Runner runner(*harness, std::move(script));
    Result r = runner.play([&](std::string&) { return world->scenes().LoadScene("seeded"); });
    EXPECT_TRUE(passed(r));
    // The store commands run ahead of the scene are counted too: two before it and four after.
    EXPECT_EQ(runner.commandsRun(), 6u);
}

TEST_F(RunnerTest, ChecksTypeNamesBeforeAnythingRuns) {
    Script script;
    std::vector<std::string> errors;
    ASSERT_TRUE(parseScript("frames 1\nexpect Nobody.x == 1\nset Text.text /Gone//x\nclick /Any/Path\n", "c.scenario",
                            script, errors));
    Runner runner(*harness, std::move(script));
    EXPECT_FALSE(runner.check(errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "c.scenario:2: expect Nobody.x == 1: no component type is named 'Nobody'");
    EXPECT_NE(errors[1].find("c.scenario:3: "), std::string::npos) << errors[1];
    // The check reports without playing anything: even the good frames 1 on the first line has not
    // run.
    EXPECT_EQ(harness->framesRun(), 0);
}

TEST_F(RunnerTest, AStartSceneThatDoesNotLoadFailsTheRun) {
    Script script;
    std::vector<std::string> errors;
    ASSERT_TRUE(parseScript("frames 1\n", "s.scenario", script, errors));
    Runner runner(*harness, std::move(script));
    // The comma operator sets the error text and then returns false.
    Result r = runner.play([](std::string& error) { return error = "broken", false; });
    // The message has the file but no line number, because the failure belongs to no command.
    EXPECT_EQ(r.message, "s.scenario: the start scene did not load: broken");
}
