// Moves that never replace, deletes, atomic whole-file writes, small reads and the listing
// by pattern.
#include "engine/files/file_ops.h"
#include "engine/core/log.h"
#include "engine/files/atomic_file.h"
#include "engine/files/file_list.h"
#include "tests/engine/services/files/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

namespace {

using qv::testing::readBytes;
using qv::testing::TempFolder;
using qv::testing::writeBytes;
namespace files = qv::files;

// Exercises the file operations on a real scratch folder, checking for each the result, what is
// left on disk and often the logged error. The shared theme is that a failed operation must leave
// existing files as they were, so tests read contents back after a refusal as well as after a
// success. The atomic writes are also checked for stray files through a helper that lists
// everything but the target. Pattern matching is tested alone first and then as the filter of the
// folder listing.
TEST(FileOps, MoveNeverReplacesAnExistingFile) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    writeBytes(dir / "a", "first");
    writeBytes(dir / "b", "second");
    qv::log::Capture capture;
    EXPECT_FALSE(files::moveFile(dir / "a", dir / "b"));
    EXPECT_TRUE(capture.containsError("already exists"));
    EXPECT_EQ(readBytes(dir / "a"), "first");
    EXPECT_EQ(readBytes(dir / "b"), "second");
    // moveNoReplace reports through an errno value. Both files are still in place after the
    // refused move above, so the same clash comes up again.
    EXPECT_EQ(files::moveNoReplace(dir / "a", dir / "b"), EEXIST);

    EXPECT_TRUE(files::moveFile(dir / "a", dir / "c"));
    EXPECT_FALSE(files::pathExists(dir / "a"));
    EXPECT_EQ(readBytes(dir / "c"), "first");
    EXPECT_FALSE(files::moveFile(dir / "gone", dir / "d"));
}

TEST(FileOps, DeleteTakesFilesOnly) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    writeBytes(dir / "f", "x");
    ASSERT_TRUE(files::createFolder(dir / "sub/deeper"));
    EXPECT_TRUE(files::deleteFile(dir / "f"));
    EXPECT_FALSE(files::pathExists(dir / "f"));
    qv::log::Capture capture;
    EXPECT_FALSE(files::deleteFile(dir / "sub"));
    // This file was deleted above, so it fails for being absent, while the folder fails for being
    // a folder; the two messages below tell these apart.
    EXPECT_FALSE(files::deleteFile(dir / "f"));
    EXPECT_TRUE(capture.containsError("it is a folder"));
    EXPECT_TRUE(capture.containsError("No such file"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "sub/deeper"));
    // A folder cannot be made where a file stands.
    writeBytes(dir / "plain", "");
    EXPECT_FALSE(files::createFolder(dir / "plain/sub"));
}

// Names in the folder other than `keep`: a leftover temporary file would show here.
std::vector<std::string> others(const std::string& folder, const std::string& keep) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // On POSIX a path converts to std::string by itself, which lets push_back take the file
        // name directly.
        if (entry.path().filename() != keep) names.push_back(entry.path().filename());
    }
    return names;
}

TEST(FileOps, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    const std::string path = dir / "settings.json";
    // Much longer than the new content, so writing over it in place without cutting it short would
    // leave a tail of old bytes.
    writeBytes(path, std::string(5000, 'o'));
    // Under the common umask of 022 a new file would get 0644, so 0600 shows whether the
    // permissions were carried over.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(files::writeFileAtomic(path, "new"));
    EXPECT_EQ(readBytes(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the replaced file keeps its permissions";
    EXPECT_TRUE(others(dir.path(), "settings.json").empty());

    ASSERT_TRUE(files::writeFileAtomic(dir / "empty", ""));
    EXPECT_EQ(readBytes(dir / "empty"), "");

    // Failures leave the old state and no temporary behind.
    std::filesystem::create_directory(dir / "folder");
    qv::log::Capture capture;
    EXPECT_FALSE(files::writeFileAtomic(dir / "folder", "x"));
    EXPECT_FALSE(files::writeFileAtomic(dir / "missing/file", "x"));
    // This path ends in a slash and so names no file. Each of the three failures must log exactly
    // one line.
    EXPECT_FALSE(files::writeFileAtomic(dir / "", "x"));
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    EXPECT_EQ(others(dir.path(), "settings.json").size(), 2u);  // "empty" and "folder"
}

TEST(FileOps, AnAtomicFileLeftUnfinishedLeavesTheOldOneAsItWas) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    const std::string path = dir / "Reored3.wav";
    writeBytes(path, "old recording");
    {
        // Until commit, the new bytes must not appear under the target name. The end of this scope
        // destroys the uncommitted AtomicFile, and its temporary file has to go with it.
        auto out = files::AtomicFile::begin(path);
        ASSERT_TRUE(out);
        ASSERT_TRUE(out->file().write("half of a new one"));
        EXPECT_EQ(readBytes(path), "old recording");
    }
    EXPECT_EQ(readBytes(path), "old recording");
    EXPECT_TRUE(others(dir.path(), "Reored3.wav").empty());

    auto out = files::AtomicFile::begin(path);
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->file().write("new"));
    ASSERT_TRUE(out->commit());
    EXPECT_EQ(readBytes(path), "new");
    qv::log::Capture capture;
    // A commit ends the write for good, so a second one on the same object is refused and logged.
    EXPECT_FALSE(out->commit());
    EXPECT_TRUE(capture.containsError("twice"));
}

TEST(FileOps, ReadFileRefusesLargeFilesAndPipes) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    writeBytes(dir / "small", std::string("a\0b", 3));
    // The limit is inclusive: three bytes pass with 3 and fail with 2. The explicit length keeps
    // the NUL and the byte after it in the comparison.
    EXPECT_EQ(files::readFile(dir / "small", 3), std::string("a\0b", 3));
    qv::log::Capture capture;
    EXPECT_FALSE(files::readFile(dir / "small", 2));
    EXPECT_TRUE(capture.containsError("longer than 2 bytes"));
    // Opening a pipe that has no writer normally blocks, so a plain open inside readFile would
    // hang the test here.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(files::readFile(dir / "pipe", 100));
    EXPECT_FALSE(files::readFile(dir / "missing", 100));
}

TEST(FileOps, JoinPathKeepsFullPaths) {
    EXPECT_EQ(files::joinPath("/data", "Reored1"), "/data/Reored1");
    EXPECT_EQ(files::joinPath("/data/", "Reored1"), "/data/Reored1");
    // A full path as the second part replaces the first. An empty first part adds no slash, which
    // would turn the relative "x" into "/x".
    EXPECT_EQ(files::joinPath("/data", "/other/Reored1.wav"), "/other/Reored1.wav");
    EXPECT_EQ(files::joinPath("", "x"), "x");
}

TEST(FilePattern, MatchesWholeNames) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.wav", "Reored1.wav", true},
        {"*.wav", ".wav", true},
        {"*.wav", "a.wav.txt", false},
        {"*.wav", "a.WAV", false},
        {"Reored*", "Reored", true},
        {"Reored*", "Reored12.wav", true},
        {"Reored*", "MainScne_Reored", false},
        {"?.wav", "ü.wav", true},
        {"??.wav", "ü.wav", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b", "xxaxxbxxa", false},
        {"", "", true},
        {"", "a", false},
        {"**", "", true},
        {"*", ".hidden", true},
        {"*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files::matchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
}

TEST(FileList, FindsMatchesInSubfoldersSorted) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    const std::string d = dir.path();
    files::createFolder(d + "/sub/deeper");
    files::createFolder(d + "/dir.wav");  // a folder is never listed, whatever its name
    for (const char* name : {"b.wav", "Reored1.wav", "Reored2", "sub/a.wav", "sub/notes.txt", "sub/deeper/c.wav",
                             "sub/deeper/Upper.WAV", "dir.wav/inside.wav"}) {
        writeBytes(d + "/" + name, "x");
    }
    // A link back up must not make the listing loop.
    std::filesystem::create_directory_symlink(d, d + "/sub/loop");

    // The order is by the bytes of the full path, so "R" comes before "b". Upper.WAV is left out
    // for its case, and following the link would add repeats such as sub/loop/b.wav.
    EXPECT_EQ(files::listFiles(d, "*.wav"),
              (std::vector<std::string>{d + "/Reored1.wav", d + "/b.wav", d + "/dir.wav/inside.wav", d + "/sub/a.wav",
                                        d + "/sub/deeper/c.wav"}));
    // The pattern is held against the file name alone; the full path starts with the folder and
    // would not match.
    EXPECT_EQ(files::listFiles(d, "Reored*"), (std::vector<std::string>{d + "/Reored1.wav", d + "/Reored2"}));

    qv::log::Capture capture;
    EXPECT_TRUE(files::listFiles(d + "/missing", "*.wav").empty());
    EXPECT_TRUE(capture.containsError("Cannot list the folder"));
}

}  // namespace
