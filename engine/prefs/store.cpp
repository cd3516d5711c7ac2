// Reading and writing preferences through the prepared statements, and the app's global
// store. Each write is one statement in SQLite's autocommit mode, so it is its own committed
// transaction by the time sqlite3_step returns. Opening and recovery live in store_open.cpp.
#include "engine/core/log.h"
#include "engine/prefs/store_db.h"

#include <cmath>
#include <limits>

namespace qv::prefs {
namespace {

// An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
int bindText(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Leaves a statement ready for its next run once the caller has read its row.
struct ResetAfter {
    sqlite3_stmt* statement;
    ~ResetAfter() {
        if (statement) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    }
};

}  // namespace

Store::Store() { startInMemory(); }
Store::~Store() = default;

sqlite3_stmt* Store::findRow(Op op, std::string_view key) const {
    if (!db_) return nullptr;
    sqlite3_stmt* s = (*db_)[op];
    int rc = bindText(s, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return s;
    const std::string message = sqlite3_errmsg(db_->conn);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) failed(rc, message, "read", key);
    return nullptr;
}

int Store::getInt(std::string_view key, int fallback) const {
    sqlite3_stmt* row = findRow(Op::Get, key);
    ResetAfter reset{row};
    if (!row || sqlite3_column_type(row, 0) != SQLITE_INTEGER) return fallback;
    // A value too wide for an int was not written through this store: treat it as foreign.
    const sqlite3_int64 value = sqlite3_column_int64(row, 0);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(value);
}

float Store::getFloat(std::string_view key, float fallback) const {
    sqlite3_stmt* row = findRow(Op::Get, key);
    ResetAfter reset{row};
    if (!row || sqlite3_column_type(row, 0) != SQLITE_FLOAT) return fallback;
    return static_cast<float>(sqlite3_column_double(row, 0));
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
    sqlite3_stmt* row = findRow(Op::Get, key);
    ResetAfter reset{row};
    if (!row || sqlite3_column_type(row, 0) != SQLITE_TEXT) return std::string(fallback);
    // Byte count first, then the bytes: strings may hold NUL bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const int length = sqlite3_column_bytes(row, 0);
    return text ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

bool Store::hasKey(std::string_view key) const {
    sqlite3_stmt* row = findRow(Op::Has, key);
    ResetAfter reset{row};
    return row != nullptr;
}

bool Store::change(Op op, std::string_view key,
                   const std::function<int(sqlite3_stmt*)>& bindValue) {
    const char* what = op == Op::Set ? "saved" : "deleted";
    for (int attempt = 0; attempt < 2 && db_; ++attempt) {
        sqlite3_stmt* s = (*db_)[op];
        int rc = op == Op::DeleteAll ? SQLITE_OK : bindText(s, 1, key);
        if (rc == SQLITE_OK && bindValue) rc = bindValue(s);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        const std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_->conn);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_DONE) return true;
        if (!failed(rc, message, what, op == Op::DeleteAll ? "(all keys)" : key)) return false;
    }
    return false;
}

bool Store::failed(int rc, const std::string& message, std::string_view what,
                   std::string_view key) const {
    log::error("Preference \"" + std::string(key) + "\" could not be " + std::string(what) + ": " +
               message);
    if (!isDamage(rc) || !isPersistent()) return false;
    db_->keepFilesOnClose(true);
    db_.reset();
    quarantine("damage found while in use: " + message);
    return true;
}

bool Store::setInt(std::string_view key, int value) {
    return change(Op::Set, key, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value); });
}

bool Store::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log::error("Preference \"" + std::string(key) + "\" could not be saved: not a number");
        return false;
    }
    return change(Op::Set, key, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, value); });
}

bool Store::setString(std::string_view key, std::string_view value) {
    return change(Op::Set, key, [value](sqlite3_stmt* s) { return bindText(s, 2, value); });
}

bool Store::deleteKey(std::string_view key) { return change(Op::Delete, key, {}); }

bool Store::deleteAll() { return change(Op::DeleteAll, {}, {}); }

Store& global() {
    static Store store;
    return store;
}

bool openGlobal(const std::string& dataFolder) { return global().open(dataFolder); }

}  // namespace qv::prefs
