// The SQLite side of the preference store, shared by the files that open it, read it and write
// it: the connection with its prepared statements, how SQLite's result codes are read, and the
// ways of opening the file. Internal to engine/prefs.
#pragma once

#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/store_values.h"

namespace qv::prefs {

struct Db {
    sqlite3* conn = nullptr;
    std::array<sqlite3_stmt*, 3> statements{};  // in the order of Change::Kind

    // Closing the last connection of a WAL store folds the journal into the main file; a
    // store that is about to be moved aside as evidence must be left exactly as it is.
    void keepFilesOnClose(bool keep) {
        sqlite3_db_config(conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
    }
    std::string message() const { return conn ? sqlite3_errmsg(conn) : "out of memory"; }

    // Turns a checked connection into a working store: journal settings, table, statements.
    int setUp();
    // Every row of the table.
    int load(Rows& rows) const;
    // Commits `batch` in one transaction, after emptying the table and filling it from `fill`
    // when that is given (a fresh store taking over from a damaged one). Nothing of a batch
    // that fails stays behind, and `lastFailure` says why it failed.
    int commit(const std::vector<Change>& batch, const Rows* fill);
    std::string lastFailure;

    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
        sqlite3_close_v2(conn);
    }
};

// The file's contents are damaged or are not a store at all (as opposed to busy, locked,
// read-only, out of memory or out of disk, which say nothing about the contents).
inline bool isDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

enum class Health { Good, Damaged, Unavailable };

struct Verdict {
    Health health;
    std::string why;
};

Verdict fromCode(sqlite3* conn, int rc);
// Is this connection's file a preference store (or an empty database that may become one)?
// Reads every page once.
Verdict checkContents(sqlite3* conn);

// What opening the store at start-up came to.
struct Opened {
    enum class Kind { Writable, ReadOnly, Unavailable };
    Kind kind = Kind::Unavailable;
    std::unique_ptr<Db> db;  // when Writable
    Rows rows;               // when Writable or ReadOnly
};

// Opens the store at `path` for the app: checks it, moves it aside and starts afresh when it
// is damaged, falls back to reading a copy when it cannot be written. Says in one error line
// what was wrong, if anything was.
Opened openStore(const std::string& path);

// The writer's try at a store it could not write before: the checked, set-up connection and
// the rows the file holds now; null with `why` when the file still cannot be written. A file
// found damaged is replaced as by replaceDamaged, and `replaced` is set (with or without a
// connection).
std::unique_ptr<Db> openForWriting(const std::string& path, int busyTimeoutMs, Rows& rows, bool& replaced,
                                   std::string& why);

// Moves the damaged store at `path` aside and makes a fresh, empty one in its place, saying so
// in one error line. Null (after the error line) when either step fails.
std::unique_ptr<Db> replaceDamaged(const std::string& path, const std::string& reason);

// Reads what the store at `path` holds without writing to it or waiting for anyone's lock: its
// files are copied into a private folder and read there. False with `why` when that fails.
bool readCopy(const std::string& path, Rows& rows, std::string& why);

}  // namespace qv::prefs
