// What the store does with a file it cannot read: move it aside whole, say where in one error
// line, and go on with defaults in a fresh store; with a file it can read but not write: show
// what it holds and save nothing until it can; and when no store can be had, go on in memory.
// The evidence is checked byte for byte.
#include "engine/core/log.h"
#include "engine/prefs/store.h"
#include "engine/prefs/store_aside.h"
#include "tests/engine/services/files/temp_folder.h"
#include "tests/engine/services/prefs/fault_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv::prefs::SaveState;
using qv::prefs::Store;
using qv::testing::readBytes;
using qv::testing::TempFolder;
using qv::testing::writeBytes;

// Runs SQL on a database file with SQLite directly, as another program would.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store with a few rows, closed, its bytes all in the main file. The kept journal
// would still hold a good copy of every page written, and SQLite reads those rather than
// the main file, so damage to the main file alone would go unseen: drop the journal.
void makeStore(const std::string& folder) {
    {
        Store store;
        ASSERT_TRUE(store.open(folder));
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(store.setInt("KSccc" + std::to_string(i), i));
    }
    fs::remove(folder + "/prefs.sqlite3-wal");
    fs::remove(folder + "/prefs.sqlite3-shm");
}

std::vector<fs::path> asideFiles(const std::string& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

struct Broken {
    const char* name;
    std::function<void(const std::string& folder)> make;
};

const std::vector<Broken> kBroken = {
    {"garbage", [](const std::string& f) { writeBytes(f + "/prefs.sqlite3", std::string(3000, '\x5A')); }},
    {"text file", [](const std::string& f) { writeBytes(f + "/prefs.sqlite3", "GL=3\nCI=1\n"); }},
    {"damaged pages",
     [](const std::string& f) {
         makeStore(f);
         std::string bytes = readBytes(f + "/prefs.sqlite3");
         ASSERT_GE(bytes.size(), 8192u);
         // Page 2 is the preference table's root page: wipe it.
         std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xFF');
         writeBytes(f + "/prefs.sqlite3", bytes);
     }},
    {"cut short",
     [](const std::string& f) {
         makeStore(f);
         writeBytes(f + "/prefs.sqlite3", readBytes(f + "/prefs.sqlite3").substr(0, 100));
     }},
    {"another program's database",
     [](const std::string& f) { runSql(f + "/prefs.sqlite3", "CREATE TABLE scores(name, points);"); }},
    {"table of the wrong shape",
     [](const std::string& f) {
         runSql(f + "/prefs.sqlite3", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);");
     }},
    {"garbage with a journal beside it",
     [](const std::string& f) {
         writeBytes(f + "/prefs.sqlite3", "not a database at all, not even close......");
         writeBytes(f + "/prefs.sqlite3-wal", "a journal that belongs to the broken file");
     }},
};

TEST(PrefsRecovery, UnreadableStoreIsMovedAsideWholeAndReplaced) {
    qv::log::setEchoToStderr(false);
    for (const Broken& c : kBroken) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.make(dir.path());
        const std::string original = readBytes(dir / "prefs.sqlite3");
        const bool hadWal = fs::exists(dir / "prefs.sqlite3-wal");
        const std::string originalWal = hadWal ? readBytes(dir / "prefs.sqlite3-wal") : "";
        const bool hadIndex = fs::exists(dir / "prefs.sqlite3-shm");

        qv::log::Capture capture;
        Store store;
        EXPECT_TRUE(store.open(dir.path()));
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getInt("KSccc3", -1), -1) << "a fresh store reads defaults";

        const auto aside = asideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u + hadWal + hadIndex);
        EXPECT_EQ(readBytes(aside[0]), original) << "the evidence is kept byte for byte";
        if (hadWal) {
            EXPECT_EQ(aside[1], fs::path(aside[0].string() + "-wal"));
            EXPECT_EQ(readBytes(aside[1]), originalWal);
        }
        // The journal's index goes along (it must not meet the fresh store), but SQLite
        // rebuilds it whenever it reads the journal: it is no evidence to keep byte for byte.
        if (hadIndex) {
            EXPECT_EQ(aside.back(), fs::path(aside[0].string() + "-shm"));
        }
        const auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, qv::log::Level::Error);
        EXPECT_NE(lines[0].text.find("\"" + aside[0].string() + "\""), std::string::npos) << lines[0].text;
        EXPECT_EQ(lines[0].text.find('\n'), std::string::npos) << "one line: " << lines[0].text;

        // The fresh store is a real one: it keeps a write across a reopen, quietly.
        ASSERT_TRUE(store.setInt("GL", 2));
        ASSERT_TRUE(store.flush());
        capture.clear();
        Store reopened;
        ASSERT_TRUE(reopened.open(dir.path()));
        EXPECT_EQ(reopened.getInt("GL", 0), 2);
        EXPECT_TRUE(capture.lines().empty());
    }
}

TEST(PrefsRecovery, DamageFoundWhileSavingMovesTheStoreAsideAndKeepsEverything) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    Store store;
    ASSERT_TRUE(store.open(dir.path()));
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(store.setInt("KSccc" + std::to_string(i), i));
    ASSERT_TRUE(store.flush());
    // Another program's write and checkpoint make the store re-read the file from disk; then
    // the disk loses the preference table's page under it.
    runSql(path, "INSERT INTO prefs VALUES('other', 1); PRAGMA wal_checkpoint(TRUNCATE);");
    std::string bytes = readBytes(path);
    ASSERT_GE(bytes.size(), 8192u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xFF');
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    qv::log::Capture capture;
    EXPECT_EQ(store.getInt("KSccc3", -1), 3) << "what the store held still reads";
    ASSERT_TRUE(store.setInt("GL", 5));
    ASSERT_TRUE(store.flush()) << "saved into a fresh store";
    const auto aside = asideFiles(dir.path());
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(readBytes(aside[0]), bytes);
    EXPECT_TRUE(capture.containsError("\"" + aside[0].string() + "\""));
    EXPECT_TRUE(store.isPersistent());
    // The fresh file holds everything the store held, and the change that met the damage.
    Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.getInt("GL", 0), 5);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(reopened.getInt("KSccc" + std::to_string(i), -1), i);
}

TEST(PrefsRecovery, FolderInPlaceOfTheStoreIsMovedAsideWithItsContents) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    fs::create_directory(dir / "prefs.sqlite3");
    writeBytes(dir / "prefs.sqlite3/inside", "kept");
    qv::log::Capture capture;
    Store store;
    EXPECT_TRUE(store.open(dir.path()));
    const auto aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0] / "inside"), "kept");
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(store.setInt("GL", 1));
    EXPECT_TRUE(fs::is_regular_file(dir / "prefs.sqlite3"));
}

TEST(PrefsRecovery, ZeroLengthFileIsAnEmptyStore) {
    // SQLite takes an empty file for an empty database; a crash just after the store was
    // created leaves exactly that, and there is nothing in it to keep as evidence.
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    writeBytes(dir / "prefs.sqlite3", "");
    qv::log::Capture capture;
    Store store;
    EXPECT_TRUE(store.open(dir.path()));
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(asideFiles(dir.path()).empty());
    EXPECT_TRUE(store.setInt("GL", 1));
}

TEST(PrefsRecovery, AsideNamesAreDatedAndNeverReused) {
    TempFolder dir;
    const std::string store = dir / "prefs.sqlite3";
    const std::time_t when = 1798034701;  // a fixed moment, shown in local time
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string first = store + ".corrupt-" + stamp;

    writeBytes(store, "one");
    std::string why;
    EXPECT_EQ(qv::prefs::moveStoreAside(store, when, &why), first);
    writeBytes(store, "two");
    EXPECT_EQ(qv::prefs::moveStoreAside(store, when, &why), first + "-2");
    // A companion of a candidate name also makes it taken.
    writeBytes(first + "-3-wal", "someone's journal");
    writeBytes(store, "three");
    EXPECT_EQ(qv::prefs::moveStoreAside(store, when, &why), first + "-4");
    EXPECT_EQ(readBytes(first), "one");
    EXPECT_EQ(readBytes(first + "-2"), "two");
    EXPECT_EQ(readBytes(first + "-4"), "three");
    EXPECT_EQ(readBytes(first + "-3-wal"), "someone's journal");

    EXPECT_FALSE(qv::prefs::moveStoreAside(store, when, &why)) << "nothing left to move";
    EXPECT_FALSE(why.empty());
}

TEST(PrefsRecovery, NoStorePossibleFallsBackToMemory) {
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    writeBytes(dir / "not-a-folder", "a file where the data folder should be");
    qv::log::Capture capture;
    Store store;
    EXPECT_FALSE(store.open(dir / "not-a-folder"));
    EXPECT_FALSE(store.isPersistent());
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, qv::log::Level::Error);
    EXPECT_NE(lines[0].text.find("in memory"), std::string::npos) << lines[0].text;
    EXPECT_EQ(store.getInt("GV", 1), 1);
    ASSERT_TRUE(store.setInt("GV", 0));
    EXPECT_EQ(store.getInt("GV", 1), 0);
    // Kept for this run, and never said to be saved.
    EXPECT_EQ(store.status().state, SaveState::Unavailable);
    EXPECT_EQ(store.status().saved, 0u);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.close());
    EXPECT_TRUE(capture.containsError("Preferences lost"));
    EXPECT_EQ(readBytes(dir / "not-a-folder"), "a file where the data folder should be");
}

// Every file of the folder, by name, byte for byte.
std::map<std::string, std::string> folderBytes(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readBytes(entry.path().string());
    return files;
}

TEST(PrefsRecovery, ReadOnlyFolderShowsWhatTheStoreHoldsAndSavesNothing) {
    qv::log::setEchoToStderr(false);
    const struct {
        const char* name;
        bool store;
        bool index;  // the journal's index file is there too
    } cases[] = {
        {"a store as the app leaves it", true, true},
        // SQLite alone cannot read a WAL store without its index in a read-only folder.
        {"a store without its index", true, false},
        {"no store yet", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        if (c.store) {
            Store store;
            ASSERT_TRUE(store.open(dir.path()));
            store.setInt("GL", 3);
            store.setString("KeN", "سارة");
            store.setInt("L", 1);
            ASSERT_TRUE(store.close());
            if (!c.index) fs::remove(dir / "prefs.sqlite3-shm");
        }
        const auto before = folderBytes(dir.path());

        std::optional<qv::testing::ReadOnlyFolder> readOnly(std::in_place, dir.path());
        qv::log::Capture capture;
        Store store;
        EXPECT_FALSE(store.open(dir.path()));
        const auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, qv::log::Level::Error);
        EXPECT_EQ(store.status().state, c.store ? SaveState::ReadOnly : SaveState::Unavailable);
        EXPECT_EQ(store.getInt("GL", 0), c.store ? 3 : 0);
        EXPECT_EQ(store.getString("KeN", ""), c.store ? "سارة" : "");
        EXPECT_EQ(store.getInt("L", 0), c.store ? 1 : 0);

        // A change lasts for the run, and is never said to be saved.
        ASSERT_TRUE(store.setInt("L", 2));
        EXPECT_EQ(store.getInt("L", 0), 2);
        EXPECT_FALSE(store.flush(std::chrono::milliseconds(50)));
        EXPECT_LT(store.status().saved, store.status().taken);
        EXPECT_NE(store.status().state, SaveState::Saved);
        EXPECT_EQ(folderBytes(dir.path()), before) << "the folder is left as it was";

        if (c.store && c.index) {
            // The folder becomes writable while the store is open: the change is saved then.
            readOnly.reset();
            EXPECT_TRUE(store.flush());
            EXPECT_EQ(store.status().state, SaveState::Saved);
            store.close();
            Store reopened;
            ASSERT_TRUE(reopened.open(dir.path()));
            EXPECT_EQ(reopened.getInt("L", 0), 2);
            EXPECT_EQ(reopened.getString("KeN", ""), "سارة");
        } else {
            EXPECT_FALSE(store.close());
            EXPECT_TRUE(capture.containsError("Preferences lost"));
        }
    }
}

TEST(PrefsRecovery, StoreLockedByAnotherProgramIsShownAndLeftAlone) {
    // A lock says nothing about the contents: moving a healthy store aside would lose it.
    qv::log::setEchoToStderr(false);
    TempFolder dir;
    const std::string path = dir / "prefs.sqlite3";
    runSql(path,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
           "INSERT INTO prefs VALUES('GL', 4);");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('CI', 1);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    qv::log::Capture capture;
    Store store;
    EXPECT_FALSE(store.open(dir.path()));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(asideFiles(dir.path()).empty());
    // What the store held before the other program began shows; its own change is not done.
    EXPECT_EQ(store.getInt("GL", 0), 4);
    EXPECT_EQ(store.getInt("CI", 0), 0);
    EXPECT_EQ(store.status().state, SaveState::ReadOnly);
    ASSERT_TRUE(store.setInt("L", 2));
    EXPECT_FALSE(store.flush(std::chrono::milliseconds(50)));

    // Once the other program lets go, the change is saved over what it left.
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.status().state, SaveState::Saved);
    store.close();
    Store reopened;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_EQ(reopened.getInt("GL", 0), 4);
    EXPECT_EQ(reopened.getInt("CI", 0), 1);
    EXPECT_EQ(reopened.getInt("L", 0), 2);
}

}  // namespace
