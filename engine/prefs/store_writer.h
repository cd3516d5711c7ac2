// The preference store's writer: a thread of its own that commits the changes the main thread
// made in memory to the file, in order, as many at a time as are waiting, each batch in one
// transaction. A batch that fails (another program holds the store, the disk is full, an I/O
// error) stays queued and is tried again after a pause that grows to a few seconds; damage
// found while saving moves the file aside and gives a fresh file everything the store held. A
// store that could only be read is opened for writing once it allows it. The main thread only
// ever takes a lock that no disk work is done under, so it never waits for the disk, except
// in flush() and close(), which wait on purpose. Internal to engine/prefs; leans on store_db.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/store.h"
#include "engine/prefs/store_db.h"

namespace qv::prefs {

class Writer {
public:
    // Starts the thread. `db` is the file open for writing, or null when it could only be read;
    // `rows` is what the file holds.
    Writer(std::string path, std::unique_ptr<Db> db, Rows rows);
    // Closes with the default last attempt, unless close() was called.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Queues a change (numbered by the caller, in order) and wakes the thread.
    void add(Change change);
    SaveStatus status() const;
    // See Store::flush.
    bool flush(std::chrono::milliseconds timeout);
    // One last attempt of at most `lastAttempt` when changes are waiting, then the thread
    // ends. True when nothing was lost; otherwise an error line names what was.
    bool close(std::chrono::milliseconds lastAttempt);

private:
    using Clock = std::chrono::steady_clock;

    void run();
    // Writer thread: commits `batch`, opening the file first when it is not open for
    // writing; `problem` says why not when it fails.
    bool attempt(const std::vector<Change>& batch, int busyTimeoutMs, std::string& problem);
    // Writer thread: after damage, the file moved aside and a fresh one made; false when that
    // failed too, and nothing more will be tried.
    bool replaceFile(const std::string& reason);
    // The keys of the queued changes, for a log line.
    std::string queuedKeys() const;

    const std::string path_;

    // The writer thread's alone once it runs.
    std::unique_ptr<Db> db_;
    Rows onDisk_;        // what the file holds, as far as this store knows
    bool fill_ = false;  // the file is fresh after damage: give it onDisk_ with the next batch

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the thread waits here for changes and requests
    std::condition_variable progress_;  // flush() waits here for attempts to end
    std::deque<Change> queue_;          // taken and not saved yet, in order
    std::uint64_t taken_ = 0;
    std::uint64_t saved_ = 0;
    bool writable_ = false;  // the file has been open for writing
    bool gaveUp_ = false;    // the file can be neither written nor replaced: no more attempts
    int failures_ = 0;       // attempts failed in a row
    std::uint64_t begun_ = 0;
    std::uint64_t ended_ = 0;
    std::string problem_;
    Clock::time_point retryAt_{};
    int urgentBusyMs_ = 0;  // an attempt asked for now, waiting this long for locks
    bool closing_ = false;
    bool closed_ = false;
    std::thread thread_;
};

}  // namespace qv::prefs
