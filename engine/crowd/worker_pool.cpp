// The crowd's worker threads.
#include "engine/crowd/worker_pool.h"

namespace qv::crowd {

// Hands one job at a time to a fixed set of threads. begin() publishes the job under the mutex and
// raises generation_; each thread in run() notices the new number, runs the job and counts
// running_ down, and wait() returns at zero. Call wait() before the next begin(), which overwrites
// the job and the count.
void WorkerPool::start(int threads) {
    barrier_ = std::make_unique<std::barrier<>>(threads);
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this, i] { run(i); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::begin(Job job, void* context) {
    {
        std::lock_guard lock(mutex_);
        job_ = job;
        context_ = context;
        running_ = int(threads_.size());
        ++generation_;
    }
    wake_.notify_all();
}

void WorkerPool::wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
}

void WorkerPool::run(int worker) {
    uint64_t seen = 0;
    for (;;) {
        Job job;
        void* context;
        {
            std::unique_lock lock(mutex_);
            // Comparing generations catches a begin() signalled before this thread was waiting.
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
            job = job_;
            context = context_;
        }
        job(context, worker, *this);
        std::lock_guard lock(mutex_);
        if (--running_ == 0) done_.notify_all();
    }
}

}  // namespace qv::crowd
