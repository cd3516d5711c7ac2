// The preference store as the main thread sees it: every read answered from the rows in
// memory, every change made there and handed to the writer thread (store_writer.cpp), and
// the app's global store. Opening and recovery live in store_open.cpp.
#include "engine/prefs/store.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/files/file_ops.h"
#include "engine/prefs/store_writer.h"

namespace qv::prefs {

Store::Store() = default;

// Uses the default limit, so destroying a store with unsaved changes may take up to 2000 ms; the
// result is discarded, since nobody is left to receive it.
Store::~Store() {
    close();
}

// Closing first empties rows_ and restarts the count, so an Unavailable result can return early
// and leave an empty store with no writer.
bool Store::open(const std::string& folder) {
    close();
    path_ = files::joinPath(folder, kStoreFileName);
    Opened opened = openStore(path_);
    switch (opened.kind) {
        case Opened::Kind::Writable:
            mode_ = Mode::File;
            break;
        case Opened::Kind::ReadOnly:
            mode_ = Mode::ReadOnly;
            break;
        case Opened::Kind::Unavailable:
            mode_ = Mode::Unavailable;
            path_.clear();
            return false;
    }
    // Copied before the move on the next line empties opened.rows: the store and the writer each
    // start from their own copy of the same rows.
    rows_ = opened.rows;
    // Built for ReadOnly as well as File; status() and flush() dereference writer_ in both modes
    // without a check.
    writer_ = std::make_unique<Writer>(path_, std::move(opened.db), std::move(opened.rows));
    return mode_ == Mode::File;
}

void Store::openInMemory() {
    // close() already leaves an empty store in Memory mode, so nothing more is needed.
    close();
}

bool Store::close(std::chrono::milliseconds lastAttempt) {
    bool nothingLost = true;
    if (writer_) {
        nothingLost = writer_->close(lastAttempt);
        writer_.reset();
    } else if (mode_ == Mode::Unavailable && taken_ > 0) {
        log::error("Preferences lost: " + std::to_string(taken_) + (taken_ == 1 ? " change" : " changes") +
                   " of this run could not be saved: no store could be opened");
        nothingLost = false;
    }
    mode_ = Mode::Memory;
    path_.clear();
    rows_.clear();
    // Numbering restarts with each store: the next change taken is number 1 again.
    taken_ = 0;
    return nothingLost;
}

int Store::getInt(std::string_view key, int fallback) const {
    const auto it = rows_.find(key);
    // get_if gives null for a value of another type, so a mismatch and a missing key both end in
    // the fallback.
    const auto* value = it == rows_.end() ? nullptr : std::get_if<std::int64_t>(&it->second);
    // A value too wide for an int was not written through this store: treat it as foreign.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(*value);
}

float Store::getFloat(std::string_view key, float fallback) const {
    const auto it = rows_.find(key);
    const auto* value = it == rows_.end() ? nullptr : std::get_if<double>(&it->second);
    return value ? static_cast<float>(*value) : fallback;
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
    const auto it = rows_.find(key);
    const auto* value = it == rows_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

// Looks at the key alone: for a key holding a string this is true, while getInt() still returns
// its fallback.
bool Store::hasKey(std::string_view key) const {
    return rows_.find(key) != rows_.end();
}

// Every accepted change passes through here. The setters pass 0 as the number, and the real one is
// assigned here, in the order of the calls.
bool Store::take(Change change) {
    change.number = ++taken_;
    // Must come before the change is moved into the writer. Without a writer, rows_ is the only
    // place the change is kept.
    applyChange(rows_, change);
    if (writer_) writer_->add(std::move(change));
    return true;
}

bool Store::setInt(std::string_view key, int value) {
    return take({0, Change::Kind::Set, std::string(key), std::int64_t{value}});
}

bool Store::setFloat(std::string_view key, float value) {
    // Only NaN is refused; infinities are taken like other values.
    if (std::isnan(value)) {
        log::error("Preference \"" + std::string(key) + "\" could not be saved: not a number");
        return false;
    }
    return take({0, Change::Kind::Set, std::string(key), double{value}});
}

bool Store::setString(std::string_view key, std::string_view value) {
    return take({0, Change::Kind::Set, std::string(key), std::string(value)});
}

bool Store::deleteKey(std::string_view key) {
    // A missing key still uses up a number, so taken_ counts calls accepted rather than rows
    // altered.
    return take({0, Change::Kind::Delete, std::string(key), {}});
}

bool Store::deleteAll() {
    return take({0, Change::Kind::DeleteAll, {}, {}});
}

SaveStatus Store::status() const {
    switch (mode_) {
        case Mode::Memory:
            return {SaveState::Saved, taken_, taken_, {}};
        case Mode::Unavailable:
            return {SaveState::Unavailable, taken_, 0, "no store could be opened"};
        case Mode::File:
        case Mode::ReadOnly:
            break;
    }
    return writer_->status();
}

bool Store::flush(std::chrono::milliseconds timeout) {
    switch (mode_) {
        case Mode::Memory:
            return true;
        case Mode::Unavailable:
            // With nothing changed there is nothing unsaved; after one change this stays false
            // until the store is closed or reopened.
            return taken_ == 0;
        case Mode::File:
        case Mode::ReadOnly:
            break;
    }
    return writer_->flush(timeout);
}

Store& global() {
    // Constructed on the first call and destroyed at normal program exit, when the destructor
    // makes the last attempt to save.
    static Store store;
    return store;
}

bool openGlobal(const std::string& dataFolder) {
    return global().open(dataFolder);
}

}  // namespace qv::prefs
