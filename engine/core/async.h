// An operation that finishes in the background (a scene load, an HTTP request) and is polled
// from the main thread. Resumable routines can wait for one (co_await on a shared_ptr to it).
#pragma once

#include <memory>

namespace qv {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    // True once the operation has finished, successfully or not. Main thread only.
    virtual bool isDone() const = 0;
    // 0 to 1; operations that cannot tell report 0 until done, then 1.
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace qv
