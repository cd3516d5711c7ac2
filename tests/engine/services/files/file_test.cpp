// The File class as the WAV writer uses it (placeholder header, data, seek back, fill in),
// and its refusals: links, pipes and folders in a file's place.
#include "engine/files/file.h"
#include "engine/core/log.h"
#include "tests/engine/services/files/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdint>
#include <filesystem>

namespace {

using qv::files::File;
using qv::testing::readBytes;
using qv::testing::TempFolder;
using qv::testing::writeBytes;

// Tests File against real files in a scratch folder, reading the results back through a separate
// stream. The first test follows a writer that does not know the length until the end: it writes
// zeros for a header, then the data, then returns to the start to fill in the size. The others
// cover reading, gaps left by seeking, and calls that must fail without harming what is on disk.
void putLe32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

TEST(File, HeaderPlaceholderIsFilledInAfterSeekingBack) {
    TempFolder dir;
    const std::string path = dir / "Reored1.wav";
    writeBytes(path, std::string(1000, 'x'));  // an older, longer file of the same name
    auto file = File::create(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 0) << "create must empty an existing file";
    ASSERT_TRUE(file->write(std::string(44, '\0')));
    const std::string samples(2 * 11025, '\x01');
    ASSERT_TRUE(file->write(samples));
    EXPECT_EQ(file->tell(), 44 + 2 * 11025);
    const std::int64_t length = file->size();
    ASSERT_TRUE(file->seek(0));
    std::string header = "RIFF";
    // The RIFF size leaves out the first 8 bytes. Here length is 44 + 22050 = 22094, so 22086
    // (0x5646) is stored, low byte first, as 46 56 00 00.
    putLe32(header, static_cast<std::uint32_t>(length - 8));
    ASSERT_TRUE(file->write(header));
    EXPECT_EQ(file->tell(), 8);
    EXPECT_EQ(file->size(), length) << "writing over the header must not grow the file";
    ASSERT_TRUE(file->close());
    EXPECT_FALSE(file->isOpen());

    const std::string bytes = readBytes(path);
    ASSERT_EQ(bytes.size(), 44u + samples.size());
    EXPECT_EQ(bytes.substr(0, 8), header);
    // Just 8 of the 44 placeholder bytes were written over, so the other 36 are still zero.
    EXPECT_EQ(bytes.substr(8, 36), std::string(36, '\0'));
    EXPECT_EQ(bytes.substr(44), samples);
}

TEST(File, OpenReadsBackAndSeeksPastTheEnd) {
    TempFolder dir;
    const std::string path = dir / "data.bin";
    writeBytes(path, "0123456789");
    auto file = File::open(path, File::Access::ReadWrite);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->seek(4));
    char buf[16] = {};
    EXPECT_EQ(file->read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "456");
    // The first read stopped at offset 7, so three of the ten bytes remain although the buffer has
    // room for 16.
    EXPECT_EQ(file->read(buf, sizeof buf), 3u) << "a short read only at the end";
    // Two past the end at 10. The write then leaves a gap at offsets 10 and 11 that reads as
    // zeros, and the size becomes 13.
    ASSERT_TRUE(file->seek(12));
    ASSERT_TRUE(file->write("!"));
    EXPECT_EQ(file->size(), 13);
    file->close();
    EXPECT_EQ(readBytes(path), std::string("0123456789\0\0!", 13));
}

TEST(File, RefusalsAreLoggedAndHarmless) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    writeBytes(dir / "target", "outside");
    std::filesystem::create_symlink(dir / "target", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");

    struct Case {
        const char* name;
        const char* logged;
    };
    for (const Case& c : {Case{"link", "symbolic link"}, Case{"pipe", "not a regular file"},
                          Case{"folder", "Is a directory"}, Case{"missing/file", "No such file"}}) {
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        qv::log::Capture capture;
        EXPECT_FALSE(File::create(dir / c.name)) << c.name;
        EXPECT_TRUE(capture.containsError(c.logged)) << c.name;
    }
    EXPECT_FALSE(File::open(dir / "pipe")) << "opening a pipe must not block";
    EXPECT_FALSE(File::open(dir / "link", File::Access::ReadWrite));
    EXPECT_TRUE(File::open(dir / "link")) << "reading through a link is ordinary";
    EXPECT_FALSE(File::open(dir / "missing"));
    // Besides the new name "link", both create and a read-write open were tried on it, and either
    // could have emptied or changed the target.
    EXPECT_EQ(readBytes(dir / "target"), "outside") << "a link must not redirect a write";

    auto file = File::create(dir / "f");
    ASSERT_TRUE(file);
    qv::log::Capture capture;
    EXPECT_FALSE(file->seek(-1));
    file->close();
    EXPECT_FALSE(file->write("late"));
    EXPECT_EQ(file->tell(), -1);
    // The four calls since the capture began add two lines in total, so using a closed file does
    // not flood the log.
    EXPECT_EQ(capture.lines().size(), 2u);
}

}  // namespace
