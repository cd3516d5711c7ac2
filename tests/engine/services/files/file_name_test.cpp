// The plain-file-name guard: hostile names are refused with a reason, and no operation on
// the data folder that takes such a name touches anything, inside the folder or outside it.
#include "engine/files/file_name.h"
#include "engine/core/log.h"
#include "engine/files/data_folder.h"
#include "engine/files/file_list.h"
#include "tests/engine/services/files/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using qv::testing::readBytes;
using qv::testing::TempFolder;
using qv::testing::writeBytes;

// Runs a table of bad file names through the name check itself and then through the operations on
// the data folder. The table serves both passes, pairing each name with text that its refusal must
// contain. The second pass compares a snapshot of the whole scratch folder, taken before the first
// name, with a new one after each name, so a file that was added, changed or lost shows up.
// Ordinary names are tested as well, since a check that refused everything would pass the rest.
struct Refused {
    std::string name;
    const char* reason;  // a word the refusal must give
};

// The NUL row gives its length, 3 + 1 + 4 = 8, because a plain literal would end at the NUL and
// leave just "nul". The last row is one byte over the limit of 255.
const std::vector<Refused> kRefused = {
    {"", "empty"},
    {".", "\".\""},
    {"..", "\"..\""},
    {"../x", "'/'"},
    {"/etc/passwd", "'/'"},
    {"a/b", "'/'"},
    {"sub/inner", "'/'"},
    {"x\\y", "'\\'"},
    {"..\\x", "'\\'"},
    {"a\nb", "control"},
    {"a\x01", "control"},
    {"tab\there", "control"},
    {"del\x7f", "control"},
    {std::string("nul\0byte", 8), "control"},
    {"c1\xc2\x85", "control"},  // U+0085, a C1 control
    {"bad\xff\xfe", "UTF-8"},
    {"\xc0\xaf", "UTF-8"},      // an overlong '/'
    {"\xed\xa0\x80", "UTF-8"},  // a lone surrogate
    {"cut\xd8", "UTF-8"},       // a sequence cut short
    {std::string(256, 'a'), "255"},
};

TEST(PlainFileName, RefusesHostileNamesWithAReason) {
    for (const auto& row : kRefused) {
        std::string why;
        EXPECT_FALSE(qv::files::isPlainFileName(row.name, &why)) << qv::files::printableName(row.name);
        EXPECT_NE(why.find(row.reason), std::string::npos) << qv::files::printableName(row.name) << " gave: " << why;
    }
}

TEST(PlainFileName, AcceptsOrdinaryNames) {
    // These sit close to the refused names: dots are a problem when "." or ".." is the whole name,
    // not at the start of a longer one, and 255 bytes still fit.
    const std::vector<std::string> accepted = {
        "Reored3.wav",         "MainScne_154210.wav", ".hidden", "...", "..a", "a b", "تسجيل.wav", "Réored",
        std::string(255, 'a'), "\xf0\x9f\x8e\xa4.wav"};
    for (const auto& name : accepted) {
        std::string why;
        EXPECT_TRUE(qv::files::isPlainFileName(name, &why)) << name << ": " << why;
    }
}

TEST(PlainFileName, PrintableNameKeepsLogLinesWhole) {
    EXPECT_EQ(qv::files::printableName("a\nb"), "a\\x0Ab");
    // The backslash is escaped too, so an escape in the log cannot be confused with the same
    // characters in a name.
    EXPECT_EQ(qv::files::printableName("x\\y"), "x\\x5Cy");
    EXPECT_EQ(qv::files::printableName("bad\xff"), "bad\\xFF");
    EXPECT_EQ(qv::files::printableName("تسجيل"), "تسجيل");
    EXPECT_EQ(qv::files::printableName(std::string(300, 'a')), std::string(80, 'a') + "...");
}

// Every file under `root` with its contents, to compare before and after.
std::map<std::string, std::string> snapshot(const std::string& root) {
    // Keyed by path, so two snapshots are equal exactly when the listed files and their bytes are
    // the same.
    std::map<std::string, std::string> files;
    for (const auto& path : qv::files::listFiles(root, "*")) files[path] = readBytes(path);
    return files;
}

TEST(PlainFileName, HostileNamesTouchNothingInsideOrOutsideTheDataFolder) {
    qv::log::setEchoToStderr(false);
    TempFolder root;
    const std::string data = root / "data";
    ASSERT_TRUE(qv::files::initDataFolder(data));
    std::filesystem::create_directories(data + "/sub");
    // From the data folder "../x" leads to this file and "sub/inner" to the next one, so a name
    // that got through would have a real file to hit.
    writeBytes(root / "x", "sentinel outside");
    writeBytes(data + "/sub/inner", "sentinel in a subfolder");
    writeBytes(data + "/ok", "an ordinary file");
    const auto before = snapshot(root.path());

    auto names = kRefused;
    names.push_back({root / "x", "'/'"});  // an absolute path to the sentinel itself
    for (const auto& row : names) {
        const std::string shown = qv::files::printableName(row.name);
        qv::log::Capture capture;
        EXPECT_FALSE(qv::files::dataPath(row.name)) << shown;
        EXPECT_FALSE(qv::files::existsInData(row.name)) << shown;
        EXPECT_FALSE(qv::files::renameInData(row.name, "moved")) << shown;
        // "ok" exists, so the bad target name is what must stop this rename.
        EXPECT_FALSE(qv::files::renameInData("ok", row.name)) << shown;
        EXPECT_FALSE(qv::files::deleteInData(row.name)) << shown;
        EXPECT_FALSE(qv::files::writeInData(row.name, "evil")) << shown;
        EXPECT_EQ(snapshot(root.path()), before) << shown;
        // Each refusal says so, once per operation, and names the reason.
        std::size_t refusals = 0;
        for (const auto& line : capture.lines()) {
            if (line.text.find("Refused file name") != std::string::npos) ++refusals;
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << "a log line was split";
        }
        // One each for dataPath, existsInData, deleteInData and writeInData, and two for the
        // renames.
        EXPECT_EQ(refusals, 6u) << shown;
    }
}

TEST(PlainFileName, PlainNamesWorkInTheDataFolder) {
    qv::log::setEchoToStderr(false);
    TempFolder root;
    ASSERT_TRUE(qv::files::initDataFolder(root / "data"));
    EXPECT_EQ(qv::files::dataPath("Reored1.wav"), root / "data/Reored1.wav");
    EXPECT_TRUE(qv::files::writeInData("Reored1.wav", "RIFF"));
    EXPECT_TRUE(qv::files::existsInData("Reored1.wav"));
    EXPECT_TRUE(qv::files::renameInData("Reored1.wav", "تسجيل.wav"));
    // Read by full path, which shows that the renamed file is in the data folder without relying
    // on the functions under test.
    EXPECT_EQ(readBytes(root / "data/تسجيل.wav"), "RIFF");
    EXPECT_TRUE(qv::files::deleteInData("تسجيل.wav"));
    EXPECT_FALSE(qv::files::existsInData("تسجيل.wav"));
}

}  // namespace
