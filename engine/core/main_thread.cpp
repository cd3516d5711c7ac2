// The recorded main thread, compared against the caller's id.
#include "engine/core/main_thread.h"

#include <atomic>
#include <thread>

namespace qv {
namespace {

// Read on every handle resolution: relaxed atomics, since the id only changes when a world is
// made, which happens on the main thread before anything else could ask.
std::atomic<std::thread::id> g_main{};

}  // namespace

void recordMainThread() {
    g_main.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

bool onMainThread() {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id main = g_main.load(std::memory_order_relaxed);
    if (main == std::thread::id{}) {
        // The first thread to ask becomes the main thread; a race here loses only to itself.
        g_main.compare_exchange_strong(main, self, std::memory_order_relaxed);
        return main == std::thread::id{} || main == self;
    }
    return main == self;
}

}  // namespace qv
