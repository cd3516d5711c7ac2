// The persistent key-value preference store: int, float and string values under string keys,
// read with a default. Everything the app remembers between runs lives here. Leans on SQLite
// (one row per key, in prefs.sqlite3 in the data folder).
//
// Promises:
// - Every write is committed to disk before the call returns (WAL journal, synchronous=FULL),
//   so a crash or a kill never loses a write that returned true.
// - Values keep their type. Reading a key stored as another type yields the default, as does
//   a missing key: getInt on a float or a string gives the default, getFloat on an int too.
// - A store that cannot be read (a corrupt or foreign file, a folder in its place, a table of
//   the wrong shape) is moved aside as prefs.sqlite3.corrupt-YYYYMMDD-HHMMSS (never over an
//   existing name), one error line says where it went, and a fresh store takes its place.
//   When no store can be had at all (read-only folder, the file locked by someone else), the
//   store keeps values in memory for this run, after one error line; the file stays untouched.
// - Keys and values are passed to SQLite as bound parameters, never as SQL text.
// - NaN cannot be stored as a float (SQLite would keep it as "no value"): that write fails.
//
// Main thread only, like the rest of the engine's services.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace qv::prefs {

inline constexpr const char* kStoreFileName = "prefs.sqlite3";

class Store {
public:
    // A store in memory, until open() gives it a folder.
    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (or creates) `folder`/prefs.sqlite3, recovering as described above. True when the
    // store is now backed by that file, false when it fell back to memory.
    bool open(const std::string& folder);
    // Drops the current store (closing its file) and starts an empty one in memory.
    void openInMemory();
    // True when writes reach a file; `path()` is that file, empty in memory.
    bool isPersistent() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    // Each returns true once the change is committed; false after an error line otherwise.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    // Deleting a key that is not there is no error.
    bool deleteKey(std::string_view key);
    bool deleteAll();

private:
    struct Db;
    enum class Op { Get, Has, Set, Delete, DeleteAll };

    // Opens `path_` as a file store. With `mayMoveAside`, an unreadable file is moved aside
    // and replaced by a fresh one. False when only memory is left (the reason was logged).
    bool openFile(bool mayMoveAside) const;
    bool quarantine(const std::string& reason) const;
    void startInMemory() const;

    // Steps `op` (Get or Has) for `key`: the statement on a row, null when there is none or
    // on an error (then already reset). A returned statement is reset by the caller.
    sqlite3_stmt* findRow(Op op, std::string_view key) const;
    // Runs a changing statement: `key` bound first (DeleteAll binds none), then whatever
    // `bindValue` binds. After damage found on the way, retries once on the fresh store.
    bool change(Op op, std::string_view key, const std::function<int(sqlite3_stmt*)>& bindValue);
    // Logs a failed statement; on damage, recovers as at opening. True when the store was
    // replaced, so that the caller may retry.
    bool failed(int rc, const std::string& message, std::string_view what,
                std::string_view key) const;

    // Damage may be found by a read, and recovery replaces the connection: mutable.
    mutable std::unique_ptr<Db> db_;
    mutable std::string path_;
};

// The store the app uses. Before openGlobal() it keeps values in memory; values written then
// are not carried into the file store.
Store& global();
// Opens the app's store in its data folder (see Store::open).
bool openGlobal(const std::string& dataFolder);

}  // namespace qv::prefs
