// The SQLite side of the preference store, shared by the files that open it and use it:
// the connection with its prepared statements, and how SQLite's result codes are read.
// Internal to engine/prefs.
#pragma once

#include "engine/prefs/store.h"

#include <sqlite3.h>

#include <array>

namespace qv::prefs {

struct Store::Db {
    sqlite3* conn = nullptr;
    std::array<sqlite3_stmt*, 5> statements{};

    sqlite3_stmt* operator[](Op op) const { return statements[static_cast<std::size_t>(op)]; }

    // Closing the last connection of a WAL store folds the journal into the main file; a
    // store that is about to be moved aside as evidence must be left exactly as it is.
    void keepFilesOnClose(bool keep) {
        sqlite3_db_config(conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
    }

    // Turns a checked connection into a working store: journal settings, table, statements.
    int setUp();

    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
        sqlite3_close_v2(conn);
    }
};

// The file's contents are damaged or are not a store at all (as opposed to busy, locked,
// out of memory or out of disk, which say nothing about the contents).
inline bool isDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace qv::prefs
