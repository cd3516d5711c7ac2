// Opening the preference store: check that the file really is our store before trusting it,
// move it aside when it is not, and fall back to memory when no file store can be had. The
// check reads every page once (quick_check), so damage shows up here, at start-up, and not as
// a lost setting in the middle of a session; the store is a few hundred rows, so that is cheap.
#include "engine/core/log.h"
#include "engine/files/file_ops.h"
#include "engine/prefs/store_aside.h"
#include "engine/prefs/store_db.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <set>
#include <vector>

namespace qv::prefs {
namespace {

// A write that meets another process's lock waits this long before it gives up.
constexpr int kBusyTimeoutMs = 1000;

// The WAL journal with synchronous=FULL syncs the journal at every commit: a returned write
// survives a crash and a power cut. That sync is the whole cost of a write, and it is about
// half as dear when the frame lands on blocks the journal already owns (no file size to
// commit) as when it extends the file. So the journal is kept and reused: persistent across
// runs (see setUp) and never trimmed (a size limit would also empty it at every close). Its
// size stays bounded all the same: every write is one row, one or two frames, and the journal
// is folded back into the store every 250 frames (about 1 MiB; one write in 250 pays for it).
// `value` has no declared type, so SQLite keeps each value's own type (no affinity).
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "PRAGMA wal_autocheckpoint=250;"
    "PRAGMA journal_size_limit=-1;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

// In the order of Store::Op.
constexpr const char* kStatements[] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

enum class Health { Good, Damaged, Unavailable };

struct Verdict {
    Health health;
    std::string why;
};

Verdict fromCode(sqlite3* conn, int rc) {
    return {isDamage(rc) ? Health::Damaged : Health::Unavailable,
            conn ? sqlite3_errmsg(conn) : sqlite3_errstr(rc)};
}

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

// Is this file a preference store (or an empty database that may become one)?
Verdict checkContents(sqlite3* conn) {
    std::vector<std::vector<std::string>> rows;
    if (int rc = queryRows(conn, "PRAGMA quick_check", &rows); rc != SQLITE_OK) {
        return fromCode(conn, rc);
    }
    if (rows.empty() || rows[0].empty() || rows[0][0] != "ok") {
        return {Health::Damaged,
                "the integrity check found: " + (rows.empty() || rows[0].empty() ? "nothing" : rows[0][0])};
    }
    std::vector<std::vector<std::string>> columns;
    if (int rc = queryRows(conn, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid",
                           &columns);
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

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

int Store::Db::setUp() {
    int persistJournal = 1;
    sqlite3_file_control(conn, "main", SQLITE_FCNTL_PERSIST_WAL, &persistJournal);
    int rc = sqlite3_exec(conn, kSetup, nullptr, nullptr, nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < statements.size(); ++i) {
        rc = sqlite3_prepare_v3(conn, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i],
                                nullptr);
    }
    return rc;
}

bool Store::open(const std::string& folder) {
    db_.reset();
    path_ = files::joinPath(folder, kStoreFileName);
    return openFile(true);
}

void Store::openInMemory() {
    db_.reset();
    startInMemory();
}

bool Store::openFile(bool mayMoveAside) const {
    const auto fallBack = [&](const std::string& problem) {
        log::error("Preference store \"" + path_ + "\" " + problem +
                   "; keeping preferences in memory for this run");
        startInMemory();
        return false;
    };
    struct stat st {};
    const bool existed = ::stat(path_.c_str(), &st) == 0;
    // Anything but a file (a folder, a pipe that would block SQLite) is not a store.
    if (existed && !S_ISREG(st.st_mode)) {
        if (mayMoveAside) return quarantine("something other than a file is in its place");
        return fallBack("is not a file");
    }

    std::set<std::string> companionsBefore;
    for (const char* suffix : {"-wal", "-shm"}) {
        if (files::pathExists(path_ + suffix)) companionsBefore.insert(suffix);
    }

    auto db = std::make_unique<Db>();
    const int openRc = sqlite3_open_v2(path_.c_str(), &db->conn,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (!db->conn) return fallBack("could not be opened: out of memory");
    sqlite3_extended_result_codes(db->conn, 1);
    sqlite3_busy_timeout(db->conn, kBusyTimeoutMs);
    db->keepFilesOnClose(true);

    Verdict verdict = openRc == SQLITE_OK ? checkContents(db->conn) : fromCode(db->conn, openRc);
    if (verdict.health == Health::Good) {
        if (int rc = db->setUp(); rc != SQLITE_OK) verdict = fromCode(db->conn, rc);
    }
    if (verdict.health == Health::Damaged && mayMoveAside) {
        db.reset();
        // Reading a WAL store makes SQLite create an empty journal and an index beside it;
        // those were not part of what was found, so they do not go with the evidence.
        for (const char* suffix : {"-wal", "-shm"}) {
            if (!companionsBefore.count(suffix)) ::unlink((path_ + suffix).c_str());
        }
        return quarantine(verdict.why);
    }
    if (verdict.health != Health::Good) {
        // Busy, locked or out of disk says nothing about the file: leave it for a later run.
        db.reset();
        return fallBack(existed ? "could not be opened (" + verdict.why + "); the file is left as it was"
                                : "could not be created (" + verdict.why + ")");
    }
    db->keepFilesOnClose(false);
    db_ = std::move(db);
    // A new file's name must reach the disk as surely as the writes inside it.
    if (!existed) files::syncFolder(folderOf(path_));
    return true;
}

bool Store::quarantine(const std::string& reason) const {
    std::string why;
    const auto aside = moveStoreAside(path_, std::time(nullptr), &why);
    if (!aside) {
        log::error("Preference store \"" + path_ + "\" could not be read (" + reason +
                   ") and could not be moved aside (" + why +
                   "); keeping preferences in memory for this run");
        startInMemory();
        return false;
    }
    log::error("Preference store \"" + path_ + "\" could not be read (" + reason + "); moved it to \"" +
               *aside + "\" and started a fresh store");
    return openFile(false);
}

void Store::startInMemory() const {
    path_.clear();
    auto db = std::make_unique<Db>();
    if (sqlite3_open_v2(":memory:", &db->conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        db->setUp() != SQLITE_OK) {
        log::error("Preference store in memory could not be created; preferences read as defaults");
        db_.reset();
        return;
    }
    db_ = std::move(db);
}

}  // namespace qv::prefs
