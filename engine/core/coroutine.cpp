// The routine scheduler. Entries stay in start order; finished and stopped ones are reaped
// after each pass, never in the middle of one, so a routine may stop others (or start new
// ones) while it runs.
#include "engine/core/coroutine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace qv {

void Routine::promise_type::unhandled_exception() {
    // Aborting here means an exception never unwinds through resume(), which would leave the
    // running flag and resuming_ set.
    log::error("A resumable routine threw an exception; the engine does not use exceptions.");
    std::abort();
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // Starting from a blank record drops the condition or operation that the previous wait held.
    wait = Wait{};
    wait.kind = Wait::Kind::Seconds;
    wait.frame = Time::frameCount;
    // The deadline is fixed now: a 0.5 s wait begun at time 2.0 ends in the first pass where the
    // time is at least 2.5. Zero or negative seconds still cost one frame.
    wait.until = Time::time + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait{};
    wait.kind = Wait::Kind::Frame;
    wait.frame = Time::frameCount;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait{};
    wait.kind = Wait::Kind::Until;
    wait.frame = Time::frameCount;
    wait.condition = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(AsyncOperationPtr op) {
    wait = Wait{};
    wait.kind = Wait::Kind::Async;
    wait.frame = Time::frameCount;
    wait.operation = std::move(op);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
    wait = Wait{};
    wait.kind = Wait::Kind::Child;
    wait.frame = Time::frameCount;
    // The child runs at once, inside its parent's resume, up to its first wait. It takes the
    // parent's owner, so stopOwnedBy() stops both. Its entry comes after the parent's, so a child
    // that ends in frame 12 lets the parent go on in frame 13.
    if (scheduler) wait.child = scheduler->start(std::move(child), owner);
    return {};
}

Scheduler::~Scheduler() {
    stopAll();
    reap();
}

RoutineHandle Scheduler::start(Routine routine, ObjectHandle owner) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    h.promise().scheduler = this;
    h.promise().owner = owner;
    entries_.push_back(Entry{++lastId_, h, owner});
    // Copied before the first resume, because routines started during it advance lastId_.
    const std::uint64_t id = lastId_;
    resume(entries_.size() - 1);
    if (resuming_ == 0) reap();
    // Empty when the routine finished or was stopped during its first run.
    return isRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

void Scheduler::stop(RoutineHandle h) {
    // Only a mark: a routine that stops itself runs on to its next suspension, and its frame is
    // destroyed later by reap().
    if (Entry* e = find(h.id)) e->cancelled = true;
    if (resuming_ == 0) reap();
}

int Scheduler::stopOwnedBy(ObjectHandle owner) {
    int n = 0;
    for (Entry& e : entries_) {
        if (e.owner == owner && !e.cancelled) {
            e.cancelled = true;
            ++n;
        }
    }
    if (n && resuming_ == 0) reap();
    return n;
}

void Scheduler::stopAll() {
    for (Entry& e : entries_) e.cancelled = true;
    if (resuming_ == 0) reap();
}

bool Scheduler::due(const Entry& e) const {
    const Routine::Wait& w = e.handle.promise().wait;
    // Every wait lasts at least until the next frame.
    if (Time::frameCount <= w.frame) return false;
    switch (w.kind) {
        case Routine::Wait::Kind::None:
        case Routine::Wait::Kind::Frame:
            return true;
        case Routine::Wait::Kind::Seconds:
            return Time::time >= w.until;
        case Routine::Wait::Kind::Until:
            // A missing condition counts as met, as a null operation below counts as done, so
            // neither can hang a routine.
            return !w.condition || w.condition();
        case Routine::Wait::Kind::Async:
            return !w.operation || w.operation->isDone();
        case Routine::Wait::Kind::Child:
            return !isRunning(w.child);
    }
    return true;
}

void Scheduler::resume(std::size_t i) {
    // Entries are only appended while routines run (reaping waits), so index i stays this
    // entry even when the vector moves.
    Routine::Handle h = entries_[i].handle;
    // Keeps reap() from destroying a frame that is still executing, and a nested pass from
    // resuming it again.
    entries_[i].running = true;
    ++resuming_;
    h.resume();
    --resuming_;
    entries_[i].running = false;
    // Finished routines take the same path out as stopped ones.
    if (h.done()) entries_[i].cancelled = true;
}

void Scheduler::resumeDue() {
    // Routines started during this pass lie beyond the count; they have already run to their first
    // wait.
    const std::size_t count = entries_.size();
    ++resuming_;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].cancelled || entries_[i].running) continue;
        if (due(entries_[i])) resume(i);
    }
    --resuming_;
    if (resuming_ == 0) reap();
}

void Scheduler::reap() {
    // Destroying a frame may run destructors that stop other routines; loop until stable.
    for (;;) {
        // The entries leave the list before their frames are destroyed, so destructors that call
        // back into the scheduler find no dying routine there.
        std::vector<Routine::Handle> dead;
        std::erase_if(entries_, [&](const Entry& e) {
            if (!e.cancelled || e.running) return false;
            dead.push_back(e.handle);
            return true;
        });
        if (dead.empty()) return;
        // Holds off a nested reap() when a destructor stops a routine; the next turn of the loop
        // collects it.
        ++resuming_;
        for (Routine::Handle h : dead) h.destroy();
        --resuming_;
    }
}

// The pointer is good only until entries_ grows or is reaped.
Scheduler::Entry* Scheduler::find(std::uint64_t id) {
    for (Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(std::uint64_t id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

bool Scheduler::isRunning(RoutineHandle h) const {
    const Entry* e = find(h.id);
    return e && !e->cancelled;
}

std::size_t Scheduler::count() const {
    std::size_t n = 0;
    // Stopped entries can linger until the reap, so the list's size would count too many.
    for (const Entry& e : entries_) n += e.cancelled ? 0 : 1;
    return n;
}

int Scheduler::countOwnedBy(ObjectHandle owner) const {
    int n = 0;
    for (const Entry& e : entries_) n += (e.owner == owner && !e.cancelled) ? 1 : 0;
    return n;
}

}  // namespace qv
