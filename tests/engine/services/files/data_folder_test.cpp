// Where the data folder is, from the command line and the environment, and setting it up.
#include "engine/files/data_folder.h"
#include "engine/core/log.h"
#include "tests/engine/services/files/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <map>

namespace {

using qv::testing::TempFolder;
using qv::testing::writeBytes;

// Checks how the data folder is chosen, read from the command line and set up. Choosing is tested
// with a made-up environment first and then with the real one, which has to be put back because
// the whole test process shares it. Setting up changes shared state too: initDataFolder records
// the folder that dataFolder later returns, so the checks in the last test build on the calls
// before them.
TEST(DataFolder, ResolvesFromCommandLineThenXdgThenHome) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        std::optional<std::string> cli;
        Env env;
        std::string expected;
    };
    // An empty option counts as none, and an XDG_DATA_HOME that is empty or relative is passed
    // over for HOME. A slash at the end of a variable adds no second one: "/xdg/" gives
    // "/xdg/qorvath". With nothing to go on the result is empty.
    const Case cases[] = {
        {"/cli/dir", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/cli/dir"},
        {"relative/dir", {{"HOME", "/home/u"}}, "relative/dir"},
        {"", {{"XDG_DATA_HOME", "/xdg"}}, "/xdg/qorvath"},
        {std::nullopt, {{"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/home/u"}}, "/xdg/qorvath"},
        {std::nullopt, {{"XDG_DATA_HOME", "not/absolute"}, {"HOME", "/home/u"}}, "/home/u/.local/share/qorvath"},
        {std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u/"}}, "/home/u/.local/share/qorvath"},
        {std::nullopt, {}, ""},
    };
    for (const Case& c : cases) {
        // An unset variable gives nullopt while one set to "" gives an empty string, so the table
        // can tell the two apart.
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(qv::files::resolveDataFolder(c.cli, lookup), c.expected) << c.cli.value_or("(none)");
    }
}

TEST(DataFolder, ResolvesFromTheProcessEnvironment) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, since setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/from/env", 1);
    EXPECT_EQ(qv::files::resolveDataFolder(std::nullopt), "/from/env/qorvath");
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(DataFolder, ReadsTheOptionFromTheCommandLine) {
    qv::log::setEchoToStderr(false);
    const char* spaced[] = {"qorvath", "--headless", "--data-dir", "/d"};
    const char* joined[] = {"qorvath", "--data-dir=/e"};
    const char* none[] = {"qorvath", "--headless"};
    const char* dangling[] = {"qorvath", "--data-dir"};
    EXPECT_EQ(qv::files::dataDirFromArgs(4, spaced), "/d");
    EXPECT_EQ(qv::files::dataDirFromArgs(2, joined), "/e");
    EXPECT_EQ(qv::files::dataDirFromArgs(2, none), std::nullopt);
    qv::log::Capture capture;
    EXPECT_EQ(qv::files::dataDirFromArgs(2, dangling), std::nullopt);
    EXPECT_TRUE(capture.containsError("--data-dir needs a folder"));
}

TEST(DataFolder, InitCreatesAPrivateFolderAndRecordsItsAbsolutePath) {
    qv::log::setEchoToStderr(false);
    TempFolder root;
    ASSERT_TRUE(qv::files::initDataFolder(root / "share/qorvath/"));
    // The slash at the end of the argument is dropped from the recorded path.
    EXPECT_EQ(qv::files::dataFolder(), root / "share/qorvath");
    struct stat st {};
    ASSERT_EQ(::stat(qv::files::dataFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A relative folder is made absolute, so a later change of working folder cannot move it.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    const bool relativeOk = qv::files::initDataFolder("rel/data");
    // Put back before the assertion below, because a failing ASSERT_TRUE leaves the test at once
    // and the process would stay in a folder that TempFolder deletes.
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(relativeOk);
    EXPECT_EQ(qv::files::dataFolder(), root / "rel/data");

    // Failures log and keep the folder recorded before.
    writeBytes(root / "file", "");
    qv::log::Capture capture;
    EXPECT_FALSE(qv::files::initDataFolder(root / "file/data"));
    EXPECT_FALSE(qv::files::initDataFolder(""));
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(qv::files::dataFolder(), root / "rel/data");
}

}  // namespace
