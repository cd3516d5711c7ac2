// The persistent key-value preference store: int, float and string values under string keys,
// read with a default. Everything the app remembers between runs lives here. Leans on SQLite
// (one row per key, in prefs.sqlite3 in the data folder).
//
// Promises:
// - The frame never waits for the disk. The store's contents are held in memory: a read is
//   answered from there and always sees the latest change; a change is made there at once and
//   committed to the file by a writer thread of the store's own, in order.
// - A change that status() counts as saved is on disk (WAL journal, synchronous=FULL): a
//   crash, a kill or a power cut does not lose it.
// - A change that cannot be committed (the store busy in another program, a full disk, an I/O
//   error) is never dropped: it stays in memory, status() says so, and the writer tries again
//   until it lands, for as long as the store is open. Closing makes a last attempt and says in
//   an error line what could not be saved.
// - Values keep their type. Reading a key stored as another type yields the default, as does
//   a missing key: getInt on a float or a string gives the default, getFloat on an int too.
// - A store that cannot be read (a corrupt or foreign file, a folder in its place, a table of
//   the wrong shape) is moved aside as prefs.sqlite3.corrupt-YYYYMMDD-HHMMSS (never over an
//   existing name), one error line says where it went, and a fresh store takes its place.
//   Damage found later, while saving, is handled the same way, and the fresh store is given
//   everything the store held, so nothing is lost.
// - A store that can be read but not written (a read-only folder, the file locked by another
//   program) shows what it holds; changes are kept in memory, reported as not saved, and saved
//   should the file become writable while the store is open. When no store can be read at
//   all, the store starts empty in memory for this run, after one error line; the file stays
//   untouched either way.
// - Keys and values are passed to SQLite as bound parameters, never as SQL text.
// - NaN cannot be stored as a float (SQLite would keep it as "no value"): that change is refused.
//
// Used from the main thread; the writer thread is the store's own business.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/store_values.h"

namespace qv::prefs {

inline constexpr const char* kStoreFileName = "prefs.sqlite3";

// How long closing the store goes on trying to save what is not saved yet.
inline constexpr std::chrono::milliseconds kLastAttempt{2000};

// Where the changes made since the store was opened stand.
enum class SaveState {
    Saved,        // every change is on disk (a store in memory by choice counts as saved)
    Saving,       // changes are on their way to the disk, and no attempt has failed
    Retrying,     // an attempt failed (see problem): the changes are kept and tried again
    ReadOnly,     // the file was read but cannot be written: changes last until it can be
    Unavailable,  // no store could be read or made: changes last for this run only
};

struct SaveStatus {
    SaveState state = SaveState::Saved;
    std::uint64_t taken = 0;  // changes made since the store was opened, numbered from 1
    std::uint64_t saved = 0;  // the changes numbered 1 to saved are on disk
    std::string problem;      // why the last attempt failed; empty when it did not
};

class Writer;

class Store {
public:
    // A store in memory, until open() gives it a folder.
    Store();
    // Closes the store (see close()).
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Closes the current store, then opens (or creates) `folder`/prefs.sqlite3, recovering as
    // described above. True when the file is open for writing; false when the store could
    // only be read, or fell back to memory (the reason was logged, and status() tells which).
    bool open(const std::string& folder);
    // Closes the current store and starts an empty one in memory, which counts as saved.
    void openInMemory();
    // Makes a last attempt, of at most `lastAttempt`, to save what is not saved yet; then the
    // store is an empty one in memory. True when nothing was lost; otherwise one error line
    // names the changes that were not saved.
    bool close(std::chrono::milliseconds lastAttempt = kLastAttempt);

    // True when the file was opened for writing; `path()` is that file (also when it could
    // only be read), empty in memory.
    bool isPersistent() const { return mode_ == Mode::File; }
    const std::string& path() const { return path_; }

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    // Each makes the change in memory at once, where every read sees it, and hands it to the
    // writer: true when the change was taken, false (after an error line) when it is refused.
    // Whether it is on disk yet is status()'s to say.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    // Deleting a key that is not there is no error.
    bool deleteKey(std::string_view key);
    bool deleteAll();

    // Never waits for the disk: cheap enough to ask every frame.
    SaveStatus status() const;
    // Asks for an attempt now and waits until every change made so far is on disk, or an
    // attempt begun after this call has failed, or `timeout` has passed. True when every change
    // is on disk. The attempt waits up to `timeout` for another program's lock.
    bool flush(std::chrono::milliseconds timeout = kLastAttempt);

private:
    enum class Mode { Memory, File, ReadOnly, Unavailable };

    bool take(Change change);

    Mode mode_ = Mode::Memory;
    std::string path_;
    Rows rows_;
    std::uint64_t taken_ = 0;
    std::unique_ptr<Writer> writer_;
};

// The store the app uses. Before openGlobal() it keeps values in memory; values written then
// are not carried into the file store.
Store& global();
// Opens the app's store in its data folder (see Store::open).
bool openGlobal(const std::string& dataFolder);

}  // namespace qv::prefs
