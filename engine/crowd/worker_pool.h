// The crowd's worker threads: a fixed set started with the crowd, woken for each step, in step
// with each other at barriers between the step's parts. A part is shared out in chunks taken in
// any order; since each walker's result depends only on the state before the part, which
// thread takes which chunk changes nothing. Nothing is allocated per step.
#pragma once

#include <atomic>
#include <barrier>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::crowd {

class WorkerPool {
public:
    using Job = void (*)(void* context, int worker, WorkerPool& pool);

    WorkerPool() = default;
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void start(int threads);
    int size() const { return int(threads_.size()); }

    // Runs job(context, worker, *this) on every worker; wait() returns when all are done.
    void begin(Job job, void* context);
    void wait();

    // Inside a job: all workers meet here before any goes on.
    void sync() { barrier_->arrive_and_wait(); }
    // Inside a job: calls f(begin, end) for chunks of [0, n) until none is left. Every worker
    // calls it with the same counter, which worker 0 resets before the preceding sync().
    template <class F>
    void share(std::atomic<std::size_t>& counter, std::size_t n, std::size_t chunk, F&& f) {
        for (;;) {
            const std::size_t begin = counter.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= n) return;
            f(begin, begin + chunk < n ? begin + chunk : n);
        }
    }

private:
    void run(int worker);

    std::vector<std::thread> threads_;
    std::unique_ptr<std::barrier<>> barrier_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t generation_ = 0;
    int running_ = 0;
    bool quit_ = false;
    Job job_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace qv::crowd
