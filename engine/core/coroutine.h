// Resumable routines: C++20 coroutines that a component starts and the frame resumes.
// A routine returns `Routine` and awaits one of:
//   co_await WaitForSeconds{2.5f};     // game time
//   co_await NextFrame{};              // one frame
//   co_await WaitUntil{[&]{ ... }};    // a condition, tested once per frame
//   co_await someAsyncOperationPtr;    // a scene load, an HTTP request
//   co_await OtherRoutine();           // runs it on the same owner and waits for its end
// Routines start at once and run to their first wait, like the routines of mainstream engines.
// Every routine belongs to an owner (a component); stopping the owner's routines destroys their
// frames. A routine stopped while it runs goes on to its next wait and is destroyed there.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/async.h"
#include "engine/core/object.h"

namespace qv {

struct WaitForSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// Identifies a started routine; zero means none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Scheduler;

class Routine {
public:
    struct Wait {
        enum class Kind { None, Frame, Seconds, Until, Async, Child } kind = Kind::None;
        std::int64_t frame = 0;  // frame count when the wait began
        double until = 0.0;      // game time to resume at (Seconds)
        std::function<bool()> condition;
        AsyncOperationPtr operation;
        RoutineHandle child;
    };

    struct promise_type {
        Wait wait;
        Scheduler* scheduler = nullptr;
        ObjectHandle owner;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(AsyncOperationPtr op);
        template <class T,
                  class = std::enable_if_t<std::is_base_of_v<AsyncOperation, T> && !std::is_same_v<AsyncOperation, T>>>
        std::suspend_always await_transform(std::shared_ptr<T> op) {
            return await_transform(AsyncOperationPtr(std::move(op)));
        }
        std::suspend_always await_transform(Routine child);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, nullptr); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

// Runs the routines of one world. Phase 4 of the frame calls resumeDue().
class Scheduler {
public:
    ~Scheduler();

    // Starts `routine` for `owner` and runs it to its first wait. Returns none if it finished at once.
    RoutineHandle start(Routine routine, ObjectHandle owner);
    void stop(RoutineHandle h);
    // Stops every routine of this owner; returns how many were stopped.
    int stopOwnedBy(ObjectHandle owner);
    void stopAll();

    // Resumes every routine whose wait is over, in the order they were started.
    void resumeDue();

    bool isRunning(RoutineHandle h) const;
    std::size_t count() const;
    int countOwnedBy(ObjectHandle owner) const;

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        ObjectHandle owner;
        bool cancelled = false;
        bool running = false;
    };

    bool due(const Entry& e) const;
    // Resumes the entry at index i; returns false when it was finished and removed.
    void resume(std::size_t i);
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;
    void reap();

    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
    int resuming_ = 0;
};

}  // namespace qv
