// Reading the whole table into memory and committing a batch of changes in one transaction,
// through the prepared statements.
#include "engine/prefs/store_db.h"

namespace qv::prefs {
namespace {

// An empty string may carry a null pointer, which SQLite would bind as NULL instead of "".
int bindText(sqlite3_stmt* s, int index, const std::string& text) {
    return sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* s, int index, const StoredValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(s, index, *i);
    if (const auto* d = std::get_if<double>(&value)) return sqlite3_bind_double(s, index, *d);
    if (const auto* t = std::get_if<std::string>(&value)) return bindText(s, index, *t);
    return sqlite3_bind_null(s, index);
}

StoredValue columnValue(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(s, column);
        case SQLITE_FLOAT:
            return sqlite3_column_double(s, column);
        case SQLITE_TEXT: {
            // Byte count first, then the bytes: strings may hold NUL bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            const int length = sqlite3_column_bytes(s, column);
            return text ? std::string(text, static_cast<std::size_t>(length)) : std::string();
        }
        default:
            return std::monostate{};  // NULL, or a blob that no reader of this store asks for
    }
}

// Runs one change's statement and leaves it ready for the next run.
int step(Db& db, const Change& change) {
    sqlite3_stmt* s = db.statements[static_cast<std::size_t>(change.kind)];
    int rc = change.kind == Change::Kind::DeleteAll ? SQLITE_OK : bindText(s, 1, change.key);
    if (rc == SQLITE_OK && change.kind == Change::Kind::Set) rc = bindValue(s, 2, change.value);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

int Db::load(Rows& rows) const {
    rows.clear();
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(conn, "SELECT key, value FROM prefs", -1, &s, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const int length = sqlite3_column_bytes(s, 0);
        rows.insert_or_assign(key ? std::string(key, static_cast<std::size_t>(length)) : std::string(),
                              columnValue(s, 1));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Db::commit(const std::vector<Change>& batch, const Rows* fill) {
    int rc = sqlite3_exec(conn, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && fill) {
        rc = step(*this, Change{0, Change::Kind::DeleteAll, {}, {}});
        for (auto it = fill->begin(); rc == SQLITE_OK && it != fill->end(); ++it) {
            rc = step(*this, Change{0, Change::Kind::Set, it->first, it->second});
        }
    }
    for (std::size_t i = 0; rc == SQLITE_OK && i < batch.size(); ++i) rc = step(*this, batch[i]);
    if (rc == SQLITE_OK) rc = sqlite3_exec(conn, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(conn)) {
        // The reason is the failed statement's; ROLLBACK would overwrite it.
        const std::string reason = message();
        sqlite3_exec(conn, "ROLLBACK", nullptr, nullptr, nullptr);
        lastFailure = reason;
    } else {
        lastFailure = rc == SQLITE_OK ? std::string() : message();
    }
    return rc;
}

}  // namespace qv::prefs
