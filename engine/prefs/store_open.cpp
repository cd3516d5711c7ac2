// Opening the preference store: check that the file really is our store before trusting it,
// move it aside when it is not, read a copy of it when it cannot be written, and fall back to
// memory when no store can be had. The check reads every page once (quick_check), so damage
// shows up here, at start-up, and not as a lost setting in the middle of a session; the store
// is a few hundred rows, so that is cheap.
#include "engine/core/log.h"
#include "engine/files/file_ops.h"
#include "engine/prefs/store_aside.h"
#include "engine/prefs/store_db.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <sstream>

namespace qv::prefs {
namespace {

// At start-up a store that another program holds is waited for this long before it is read
// from a copy instead.
constexpr int kOpenBusyTimeoutMs = 1000;

// The WAL journal with synchronous=FULL syncs the journal at every commit: a saved change
// survives a crash and a power cut. That sync is the whole cost of a commit, and it is about
// half as dear when the frame lands on blocks the journal already owns (no file size to
// commit) as when it extends the file. So the journal is kept and reused: persistent across
// runs (see setUp) and never trimmed (a size limit would also empty it at every close). Its
// size stays bounded all the same: every commit is a few rows, a few frames, and the journal
// is folded back into the store every 250 frames (about 1 MiB).
// `value` has no declared type, so SQLite keeps each value's own type (no affinity).
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "PRAGMA wal_autocheckpoint=250;"
    "PRAGMA journal_size_limit=-1;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

// In the order of Change::Kind.
constexpr const char* kStatements[] = {
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// Runs one of our own constant queries and collects its rows as text.
int queryRows(sqlite3* conn, const char* sql, std::vector<std::vector<std::string>>* rows) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(conn, sql, -1, &s, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto& row = rows->emplace_back();
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            row.emplace_back(text ? text : "");
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The integrity check gives one row per problem, and a row may hold several lines: a heading
// that names the database, then the problem. All of it goes on one line of the log.
std::string describeProblems(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> found;
    for (const auto& row : rows) {
        std::istringstream lines(row.empty() ? std::string() : row[0]);
        for (std::string line; std::getline(lines, line);) {
            line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
            if (!line.empty() && line.rfind("***", 0) != 0) found.push_back(line);
        }
    }
    if (found.empty()) return "nothing";
    constexpr std::size_t kShown = 3;
    std::string text;
    for (std::size_t i = 0; i < std::min(found.size(), kShown); ++i) text += (i ? "; " : "") + found[i];
    if (found.size() > kShown) text += "; and " + std::to_string(found.size() - kShown) + " more";
    return text;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

struct Attempt {
    std::unique_ptr<Db> db;
    Verdict verdict{Health::Good, {}};
    bool existed = false;
    Rows rows;
};

// Opens `path` for writing (creating it when missing), checks it, sets it up and reads it.
Attempt tryWritable(const std::string& path, int busyTimeoutMs) {
    Attempt a;
    struct stat st {};
    a.existed = ::stat(path.c_str(), &st) == 0;
    // Anything but a file (a folder, a pipe that would block SQLite) is not a store.
    if (a.existed && !S_ISREG(st.st_mode)) {
        a.verdict = {Health::Damaged, "something other than a file is in its place"};
        return a;
    }
    std::set<std::string> companionsBefore;
    for (const char* suffix : {"-wal", "-shm"}) {
        if (files::pathExists(path + suffix)) companionsBefore.insert(suffix);
    }

    auto db = std::make_unique<Db>();
    const int openRc = sqlite3_open_v2(path.c_str(), &db->conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (!db->conn) {
        a.verdict = {Health::Unavailable, "out of memory"};
        return a;
    }
    sqlite3_extended_result_codes(db->conn, 1);
    sqlite3_busy_timeout(db->conn, busyTimeoutMs);
    db->keepFilesOnClose(true);

    // SQLite quietly opens a file it may not write for reading only.
    if (openRc == SQLITE_OK && sqlite3_db_readonly(db->conn, "main") == 1) {
        a.verdict = {Health::Unavailable, "it may only be read"};
    } else {
        a.verdict = openRc == SQLITE_OK ? checkContents(db->conn) : fromCode(db->conn, openRc);
    }
    if (a.verdict.health == Health::Good) {
        if (int rc = db->setUp(); rc != SQLITE_OK) a.verdict = fromCode(db->conn, rc);
    }
    if (a.verdict.health == Health::Good) {
        if (int rc = db->load(a.rows); rc != SQLITE_OK) a.verdict = fromCode(db->conn, rc);
    }
    if (a.verdict.health != Health::Good) {
        db.reset();
        // Reading a WAL store makes SQLite create an empty journal and an index beside it;
        // those were not part of what was found, so they do not go with the evidence.
        if (a.verdict.health == Health::Damaged) {
            for (const char* suffix : {"-wal", "-shm"}) {
                if (!companionsBefore.count(suffix)) ::unlink((path + suffix).c_str());
            }
        }
        return a;
    }
    db->keepFilesOnClose(false);
    // A new file's name must reach the disk as surely as the writes inside it.
    if (!a.existed) files::syncFolder(folderOf(path));
    a.db = std::move(db);
    return a;
}

const char* const kInMemory = "; keeping preferences in memory for this run";

}  // namespace

Verdict fromCode(sqlite3* conn, int rc) {
    return {isDamage(rc) ? Health::Damaged : Health::Unavailable, conn ? sqlite3_errmsg(conn) : sqlite3_errstr(rc)};
}

Verdict checkContents(sqlite3* conn) {
    std::vector<std::vector<std::string>> rows;
    if (int rc = queryRows(conn, "PRAGMA quick_check", &rows); rc != SQLITE_OK) return fromCode(conn, rc);
    if (rows.empty() || rows[0].empty() || rows[0][0] != "ok") {
        return {Health::Damaged, "the integrity check found: " + describeProblems(rows)};
    }
    std::vector<std::vector<std::string>> columns;
    if (int rc = queryRows(conn, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", &columns);
        rc != SQLITE_OK) {
        return fromCode(conn, rc);
    }
    if (columns.empty()) {
        std::vector<std::vector<std::string>> count;
        if (int rc = queryRows(conn, "SELECT count(*) FROM sqlite_master", &count); rc != SQLITE_OK) {
            return fromCode(conn, rc);
        }
        if (count.at(0).at(0) == "0") return {Health::Good, {}};  // a new, empty database
        return {Health::Damaged, "it is a database of something else, with no preference table"};
    }
    const std::vector<std::vector<std::string>> expected = {{"key", "TEXT", "1"}, {"value", "", "0"}};
    if (columns != expected) return {Health::Damaged, "its preference table has the wrong shape"};
    return {Health::Good, {}};
}

int Db::setUp() {
    int persistJournal = 1;
    sqlite3_file_control(conn, "main", SQLITE_FCNTL_PERSIST_WAL, &persistJournal);
    int rc = sqlite3_exec(conn, kSetup, nullptr, nullptr, nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < statements.size(); ++i) {
        rc = sqlite3_prepare_v3(conn, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
    }
    return rc;
}

Opened openStore(const std::string& path) {
    Opened opened;
    Attempt a = tryWritable(path, kOpenBusyTimeoutMs);
    if (a.verdict.health == Health::Good) {
        opened.kind = Opened::Kind::Writable;
        opened.db = std::move(a.db);
        opened.rows = std::move(a.rows);
        return opened;
    }
    if (a.verdict.health == Health::Damaged) {
        if ((opened.db = replaceDamaged(path, a.verdict.why))) opened.kind = Opened::Kind::Writable;
        return opened;
    }
    const std::string prefix = "Preference store \"" + path + "\" ";
    if (!a.existed) {
        log::error(prefix + "could not be created (" + a.verdict.why + ")" + kInMemory);
        return opened;
    }
    // Busy, locked or read-only says nothing about the file: show what it holds, and leave it
    // for the writer to try again.
    std::string copyWhy;
    if (!readCopy(path, opened.rows, copyWhy)) {
        log::error(prefix + "could not be opened (" + a.verdict.why + "), nor a copy of it read (" + copyWhy +
                   "); the file is left as it was" + kInMemory);
        opened.rows.clear();
        return opened;
    }
    log::error(prefix + "cannot be written (" + a.verdict.why +
               "); showing what it holds, and keeping changes in memory until it can be written");
    opened.kind = Opened::Kind::ReadOnly;
    return opened;
}

std::unique_ptr<Db> openForWriting(const std::string& path, int busyTimeoutMs, Rows& rows, bool& replaced,
                                   std::string& why) {
    Attempt a = tryWritable(path, busyTimeoutMs);
    replaced = a.verdict.health == Health::Damaged;
    if (replaced) {
        why = a.verdict.why;
        return replaceDamaged(path, a.verdict.why);
    }
    if (!a.db) {
        why = a.verdict.why;
        return nullptr;
    }
    rows = std::move(a.rows);
    return std::move(a.db);
}

std::unique_ptr<Db> replaceDamaged(const std::string& path, const std::string& reason) {
    const std::string prefix = "Preference store \"" + path + "\" ";
    std::string why;
    const auto aside = moveStoreAside(path, std::time(nullptr), &why);
    if (!aside) {
        log::error(prefix + "could not be read (" + reason + ") and could not be moved aside (" + why + ")" +
                   kInMemory);
        return nullptr;
    }
    log::error(prefix + "could not be read (" + reason + "); moved it to \"" + *aside + "\" and started a fresh store");
    Attempt fresh = tryWritable(path, kOpenBusyTimeoutMs);
    if (!fresh.db) log::error(prefix + "could not be created (" + fresh.verdict.why + ")" + kInMemory);
    return std::move(fresh.db);
}

}  // namespace qv::prefs
