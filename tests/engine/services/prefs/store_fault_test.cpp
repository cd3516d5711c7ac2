// The store under faults, tried the way SQLite tries itself: a short session of a user's
// changes is played once for every write, sync, lock and open it makes, with that one failing
// (once, or from then on until the disk recovers). Whatever fails, no change the store counted
// as saved is lost, the store says when changes are not saved, and the file is whole. Then the
// same with real trouble: a full disk (a tiny file system, where one can be mounted) and
// another program holding the store.
#include "engine/core/log.h"
#include "engine/prefs/store.h"
#include "tests/engine/services/files/temp_folder.h"
#include "tests/engine/services/prefs/fault_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qv::prefs::Rows;
using qv::prefs::SaveState;
using qv::prefs::Store;
using qv::testing::Fault;
using qv::testing::FaultVfs;
using qv::testing::TempFolder;

// A returning user's store before the session.
const Rows kBefore = {
    {"GL", std::int64_t{3}}, {"CI", std::int64_t{1}}, {"KeN", std::string("Ali")}, {"L", std::int64_t{1}}};

// One step of the session: a change, or a wait for the changes so far to be saved.
struct Step {
    enum Kind { Int, Text, Delete, Flush } kind;
    const char* key = "";
    int number = 0;
    const char* text = "";
};

// A first start, the settings turned over, a name typed, a quiz passed, the name reset.
const Step kSession[] = {
    {Step::Int, "GL", 4},  {Step::Flush},
    {Step::Int, "GV", 0},  {Step::Int, "In", 0},
    {Step::Int, "AS", 1},  {Step::Int, "L", 3},
    {Step::Flush},         {Step::Text, "KeN", 0, "سارة"},
    {Step::Flush},         {Step::Int, "KSccc0", 3},
    {Step::Int, "QP", 30}, {Step::Delete, "KeN"},
    {Step::Int, "N1", 1},  {Step::Flush},
    {Step::Int, "L", 0},
};

// The file as another program would read it: every row, and whether the integrity check
// finds it whole.
struct OnDisk {
    Rows rows;
    bool whole = false;
};

OnDisk readDisk(const std::string& path) {
    OnDisk disk;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
        disk.whole = sqlite3_step(s) == SQLITE_ROW &&
                     std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok" &&
                     sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (sqlite3_column_type(s, 1) == SQLITE_INTEGER)
                disk.rows[key] = sqlite3_column_int64(s, 1);
            else
                disk.rows[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return disk;
}

void makeStore(const std::string& folder, const Rows& rows) {
    Store store;
    ASSERT_TRUE(store.open(folder));
    for (const auto& [key, value] : rows) {
        if (const auto* i = std::get_if<std::int64_t>(&value))
            store.setInt(key, static_cast<int>(*i));
        else
            store.setString(key, std::get<std::string>(value));
    }
    ASSERT_TRUE(store.close());
}

bool movedAside(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// The status once the attempt under way, which may be waiting for a lock, is over.
qv::prefs::SaveStatus settled(const Store& store) {
    for (int wait = 0; wait < 400 && store.status().state == SaveState::Saving; ++wait)
        std::this_thread::sleep_for(5ms);
    return store.status();
}

struct Outcome {
    int faults = 0;                   // faults returned to SQLite
    bool lost = false;                // a change counted as saved is not on disk
    bool damaged = false;             // the file is not whole, or was taken for damaged
    std::array<int, 4> operations{};  // of each kind, in the session
};

// Plays the session with the n-th operation of `fault` failing; every check is made here.
Outcome playSession(FaultVfs& vfs, Fault fault, int n, int rc, bool persistent) {
    // A full disk or a broken one stays so until the session ends; a lock is let go of.
    const auto lasting = fault == Fault::Lock ? 250ms : 0ms;
    SCOPED_TRACE(std::string(qv::testing::faultName(fault)) + " " + std::to_string(n) +
                 (persistent ? " and on" : " once"));
    TempFolder dir;
    makeStore(dir.path(), kBefore);
    std::vector<Rows> after{kBefore};  // after[k]: the store once the first k changes are made
    std::uint64_t acknowledged = 0;

    qv::log::Capture capture;
    vfs.resetCounts();
    vfs.failAt(fault, n, rc, persistent, lasting);
    Outcome outcome;
    {
        Store store;
        store.open(dir.path());
        const SaveState opened = store.status().state;
        if (opened != SaveState::Saved) {
            EXPECT_TRUE(capture.containsError(dir.path())) << "an open that fell short is told";
        }
        for (const Step& step : kSession) {
            Rows next = after.back();
            if (step.kind == Step::Int) {
                store.setInt(step.key, step.number);
                next[step.key] = std::int64_t{step.number};
            } else if (step.kind == Step::Text) {
                store.setString(step.key, step.text);
                next[step.key] = std::string(step.text);
            } else if (step.kind == Step::Delete) {
                store.deleteKey(step.key);
                next.erase(step.key);
            }
            if (step.kind != Step::Flush) {
                after.push_back(std::move(next));
                EXPECT_EQ(store.hasKey(step.key), step.kind != Step::Delete) << "reads see every change at once";
                continue;
            }
            const bool saved = store.flush(50ms);
            const qv::prefs::SaveStatus s = store.status();
            EXPECT_EQ(saved, s.state == SaveState::Saved);
            acknowledged = std::max(acknowledged, s.saved);
        }
        // Changes left unsaved are said to be so, and why.
        if (const qv::prefs::SaveStatus s = settled(store); s.saved < s.taken) {
            EXPECT_NE(s.state, SaveState::Saving);
            EXPECT_FALSE(s.problem.empty());
        }
        // The disk recovers; closing makes its last attempt.
        vfs.clear();
        const std::uint64_t taken = store.status().taken;
        if (store.close()) {
            acknowledged = taken;
        } else {
            EXPECT_TRUE(capture.containsError("Preferences lost")) << "what could not be saved is told";
        }
        outcome.faults = vfs.injected();
        for (Fault f : qv::testing::kFaults) outcome.operations[static_cast<int>(f)] = vfs.count(f);
        if (outcome.faults == 0) {
            EXPECT_TRUE(capture.lines().empty()) << "no fault, no word";
        }
    }

    const OnDisk disk = readDisk(dir / "prefs.sqlite3");
    outcome.damaged = !disk.whole || movedAside(dir.path());
    EXPECT_FALSE(outcome.damaged) << "the store is whole, and no fault was taken for damage";
    // Changes are committed in order and a batch whole or not at all: the file holds the
    // store as it was after some number of changes, no fewer than were counted as saved.
    bool found = false;
    for (std::size_t k = acknowledged; k < after.size() && !found; ++k) found = disk.rows == after[k];
    outcome.lost = !found;
    EXPECT_TRUE(found) << "the file holds what the store had after " << acknowledged << " or more changes";
    return outcome;
}

TEST(PrefsFaults, NoFaultLosesASavedChangeOrDamagesTheStore) {
    qv::log::setEchoToStderr(false);
    FaultVfs vfs;
    // How many operations of each kind one clean session makes.
    const Outcome clean = playSession(vfs, Fault::Write, 1000000, SQLITE_OK, false);
    ASSERT_EQ(clean.faults, 0);
    // What a real disk returns for each kind of failure.
    const struct {
        Fault fault;
        int rc;
    } kinds[] = {{Fault::Write, SQLITE_FULL},
                 {Fault::Write, SQLITE_IOERR_WRITE},
                 {Fault::Sync, SQLITE_IOERR_FSYNC},
                 {Fault::Lock, SQLITE_BUSY},
                 {Fault::Open, SQLITE_CANTOPEN}};
    int sessions = 0, faulted = 0, faults = 0, lost = 0, damaged = 0;
    for (const auto& kind : kinds) {
        const int total = clean.operations[static_cast<int>(kind.fault)];
        ASSERT_GT(total, 0) << qv::testing::faultName(kind.fault);
        for (int n = 1; n <= total; ++n) {
            for (bool persistent : {false, true}) {
                const Outcome o = playSession(vfs, kind.fault, n, kind.rc, persistent);
                ++sessions;
                faulted += o.faults > 0;
                faults += o.faults;
                lost += o.lost;
                damaged += o.damaged;
            }
        }
    }
    std::printf(
        "[ figures  ] %d sessions, %d of them faulted, %d faults injected; saved changes lost: %d; "
        "stores left damaged: %d\n",
        sessions, faulted, faults, lost, damaged);
    EXPECT_GT(faulted, sessions / 2);
}

// A small file system of its own, mounted where the test runs as root; its free blocks can be
// taken by a file of no use.
class TinyDisk {
public:
    explicit TinyDisk(std::string path) : path_(std::move(path)) {
        fs::create_directory(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=128k") == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~TinyDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::string& path() const { return path_; }
    void fill() const {
        const int fd = ::open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        if (fd >= 0) ::close(fd);
    }
    void free() const { fs::remove(path_ + "/filler"); }

private:
    std::string path_;
    bool mounted_ = false;
    std::string why_;
};

TEST(PrefsFaults, AFullDiskKeepsTheChangesUntilThereIsRoom) {
    qv::log::setEchoToStderr(false);
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "a tiny file system, full" : "the disk said to be full");
        TempFolder dir;
        std::optional<TinyDisk> tiny;
        if (real) {
            tiny.emplace(dir / "disk");
            if (!tiny->mounted()) {
                std::printf("[ skipped  ] no tiny file system can be mounted here: %s\n", tiny->why().c_str());
                continue;
            }
        }
        const std::string folder = tiny ? tiny->path() : dir.path();
        makeStore(folder, kBefore);
        FaultVfs vfs;
        Store store;
        ASSERT_TRUE(store.open(folder));
        qv::log::Capture capture;
        if (tiny)
            tiny->fill();
        else
            vfs.failAt(Fault::Write, 1, SQLITE_FULL, true);

        const std::string name(20000, 'n');  // more than the journal has room for already
        ASSERT_TRUE(store.setString("KeN", name));
        EXPECT_FALSE(store.flush(50ms));
        const qv::prefs::SaveStatus s = settled(store);
        EXPECT_EQ(s.state, SaveState::Retrying);
        EXPECT_NE(s.problem.find("full"), std::string::npos) << s.problem;
        EXPECT_EQ(store.getString("KeN"), name) << "the change stands in memory";
        // One line for the spell, however many attempts fail.
        ASSERT_TRUE(store.setInt("L", 2));
        EXPECT_FALSE(store.flush(50ms));
        const auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, qv::log::Level::Error);
        EXPECT_NE(lines[0].text.find("\"KeN\""), std::string::npos) << lines[0].text;

        if (tiny)
            tiny->free();
        else
            vfs.clear();
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(store.status().state, SaveState::Saved);
        EXPECT_TRUE(capture.contains("Preferences saved after"));
        ASSERT_TRUE(store.close());
        const OnDisk disk = readDisk(folder + "/prefs.sqlite3");
        EXPECT_TRUE(disk.whole);
        EXPECT_EQ(disk.rows.at("KeN"), qv::prefs::StoredValue(name));
        EXPECT_EQ(disk.rows.at("L"), qv::prefs::StoredValue(std::int64_t{2}));
        EXPECT_EQ(disk.rows.at("GL"), qv::prefs::StoredValue(std::int64_t{3}));
    }
}

TEST(PrefsFaults, ChangesWaitWhileAnotherProgramHoldsTheStoreAndAreToldLostIfItNeverLetsGo) {
    qv::log::setEchoToStderr(false);
    for (const bool letsGo : {true, false}) {
        SCOPED_TRACE(letsGo ? "the other program lets go" : "the other program holds on");
        TempFolder dir;
        makeStore(dir.path(), kBefore);
        Store store;
        ASSERT_TRUE(store.open(dir.path()));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('other', 1);", nullptr, nullptr, nullptr),
            SQLITE_OK);
        qv::log::Capture capture;
        const char* keys[] = {"GV", "In", "AS", "L", "GL"};
        for (const char* key : keys) ASSERT_TRUE(store.setInt(key, 0));
        for (const char* key : keys) EXPECT_EQ(store.getInt(key, -1), 0);
        EXPECT_FALSE(store.flush(50ms));
        const qv::prefs::SaveStatus s = settled(store);
        EXPECT_EQ(s.state, SaveState::Retrying);
        EXPECT_NE(s.problem.find("locked"), std::string::npos) << s.problem;

        if (letsGo) {
            ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
            EXPECT_TRUE(store.flush());
            EXPECT_TRUE(store.close());
        } else {
            EXPECT_FALSE(store.close(50ms));
            // Every change that did not land is named.
            EXPECT_TRUE(capture.containsError("Preferences lost"));
            for (const char* key : keys) EXPECT_TRUE(capture.containsError(std::string("\"") + key + "\""));
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_close(other);
        const OnDisk disk = readDisk(dir / "prefs.sqlite3");
        EXPECT_EQ(disk.rows.count("other"), 1u) << "the other program's change stays";
        for (const char* key : keys) {
            const auto it = disk.rows.find(key);
            EXPECT_EQ(it != disk.rows.end() && it->second == qv::prefs::StoredValue(std::int64_t{0}), letsGo) << key;
        }
    }
}

}  // namespace
