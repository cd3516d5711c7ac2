// The writer thread's loop, its attempts and what it tells the main thread. Log lines go out
// once per spell of failures, not once per attempt: a store held for a minute by another
// program is one line when it starts and one when the changes are saved.
#include "engine/prefs/store_writer.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"

namespace qv::prefs {
namespace {

// How long one attempt waits for another program's lock; the pause between attempts grows
// from the first to the longest.
constexpr int kBusyTimeoutMs = 100;
constexpr std::chrono::milliseconds kFirstPause{25};
constexpr std::chrono::milliseconds kLongestPause{2000};

std::chrono::milliseconds pauseAfter(int failures) {
    const int doublings = std::min(failures - 1, 16);
    return std::min(kLongestPause, kFirstPause * (1 << doublings));
}

std::string changes(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " change" : " changes");
}

}  // namespace

Writer::Writer(std::string path, std::unique_ptr<Db> db, Rows rows)
    : path_(std::move(path)), db_(std::move(db)), onDisk_(std::move(rows)) {
    writable_ = db_ != nullptr;
    thread_ = std::thread([this] { run(); });
}

Writer::~Writer() {
    if (!closed_) close(kLastAttempt);
}

void Writer::add(Change change) {
    {
        std::lock_guard lock(mutex_);
        taken_ = change.number;
        queue_.push_back(std::move(change));
    }
    wake_.notify_one();
}

SaveStatus Writer::status() const {
    std::lock_guard lock(mutex_);
    SaveStatus s;
    s.taken = taken_;
    s.saved = saved_;
    s.problem = problem_;
    if (!writable_ || gaveUp_) {
        s.state = SaveState::ReadOnly;
    } else if (queue_.empty()) {
        s.state = SaveState::Saved;
    } else {
        s.state = failures_ > 0 ? SaveState::Retrying : SaveState::Saving;
    }
    return s;
}

bool Writer::flush(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = taken_;
    if (saved_ >= target) return true;
    if (gaveUp_ || closed_) return false;
    // Attempts run one after another, so the first one begun after this call is numbered so.
    const std::uint64_t first = begun_ + 1;
    urgentBusyMs_ = std::max(urgentBusyMs_, static_cast<int>(timeout.count()));
    wake_.notify_one();
    progress_.wait_for(lock, timeout, [&] { return saved_ >= target || ended_ >= first || gaveUp_; });
    return saved_ >= target;
}

bool Writer::close(std::chrono::milliseconds lastAttempt) {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        urgentBusyMs_ = static_cast<int>(lastAttempt.count());
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    closed_ = true;
    if (queue_.empty()) return true;
    log::error("Preferences lost: " + changes(queue_.size()) + " (" + queuedKeys() + ") could not be saved" +
               (problem_.empty() ? std::string() : ": " + problem_));
    return false;
}

void Writer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto due = [&] {
            return closing_ || (!queue_.empty() && !gaveUp_ && (urgentBusyMs_ > 0 || Clock::now() >= retryAt_));
        };
        while (!due()) {
            if (queue_.empty() || gaveUp_)
                wake_.wait(lock);
            else
                wake_.wait_until(lock, retryAt_);
        }
        // Closing makes one attempt more, when there is anything left to save.
        if (queue_.empty() || gaveUp_) break;
        const bool last = closing_;
        const int busyMs = urgentBusyMs_ > 0 ? urgentBusyMs_ : kBusyTimeoutMs;
        urgentBusyMs_ = 0;
        const std::vector<Change> batch(queue_.begin(), queue_.end());
        ++begun_;

        lock.unlock();
        std::string problem;
        const bool ok = attempt(batch, busyMs, problem);
        lock.lock();

        ++ended_;
        if (ok) {
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(batch.size()));
            saved_ = batch.back().number;
            if (failures_ > 0 && writable_) {
                log::info("Preferences saved after " + std::to_string(failures_) + " failed attempts (" +
                          changes(batch.size()) + ")");
            } else if (!writable_) {
                log::info("Preference store \"" + path_ + "\" can be written now; saved " + changes(batch.size()));
            }
            writable_ = true;
            failures_ = 0;
            problem_.clear();
        } else {
            // A store that could only be read was said to be so when it was opened.
            if (failures_ == 0 && writable_) {
                log::error("Preferences not saved yet (" + changes(queue_.size()) + ": " + queuedKeys() +
                           "): " + problem + "; trying again");
            }
            ++failures_;
            problem_ = problem;
            retryAt_ = Clock::now() + pauseAfter(failures_);
        }
        progress_.notify_all();
        if (last) break;
    }
    lock.unlock();
    // The connection is closed here, on the thread that used it.
    db_.reset();
}

bool Writer::attempt(const std::vector<Change>& batch, int busyTimeoutMs, std::string& problem) {
    if (!db_) {
        Rows live;
        bool replaced = false;
        db_ = openForWriting(path_, busyTimeoutMs, live, replaced, problem);
        if (replaced && !db_) {
            std::lock_guard lock(mutex_);
            gaveUp_ = true;
            return false;
        }
        if (!db_) return false;
        // A fresh file gets everything this store holds; a file that was only read before
        // may have been changed by another program since: only this store's changes go
        // over what it holds now.
        if (replaced)
            fill_ = true;
        else
            onDisk_ = std::move(live);
    }
    sqlite3_busy_timeout(db_->conn, busyTimeoutMs);
    int rc = db_->commit(batch, fill_ ? &onDisk_ : nullptr);
    if (isDamage(rc) && !replaceFile("damage found while saving: " + db_->lastFailure)) {
        problem = "the store is damaged and could not be replaced";
        return false;
    }
    if (isDamage(rc)) rc = db_->commit(batch, &onDisk_);
    if (rc != SQLITE_OK) {
        problem = db_->lastFailure;
        return false;
    }
    fill_ = false;
    for (const Change& c : batch) applyChange(onDisk_, c);
    return true;
}

bool Writer::replaceFile(const std::string& reason) {
    // The damaged file is evidence: leave it exactly as it is.
    db_->keepFilesOnClose(true);
    db_.reset();
    db_ = replaceDamaged(path_, reason);
    if (!db_) {
        std::lock_guard lock(mutex_);
        gaveUp_ = true;
        return false;
    }
    fill_ = true;
    return true;
}

std::string Writer::queuedKeys() const {
    constexpr std::size_t kNamed = 6;
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const Change& c : queue_) {
        const std::string key = c.kind == Change::Kind::DeleteAll ? "(all keys)" : "\"" + c.key + "\"";
        if (seen.insert(key).second) keys.push_back(key);
    }
    std::string text;
    for (std::size_t i = 0; i < std::min(keys.size(), kNamed); ++i) text += (i ? ", " : "") + keys[i];
    if (keys.size() > kNamed) text += " and " + std::to_string(keys.size() - kNamed) + " more";
    return text;
}

}  // namespace qv::prefs
