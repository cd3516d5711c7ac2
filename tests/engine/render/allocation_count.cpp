// The replaced operator new and delete, counting into the innermost live AllocationCount of the
// thread. The counting costs one thread-local read per allocation when nothing counts.
#include "tests/engine/render/allocation_count.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t* t_counter = nullptr;
// The innermost count of the thread, for the bytes it holds.
thread_local qv::testing::AllocationCount* t_bytes = nullptr;
}  // namespace

namespace qv::testing {

#if defined(__SANITIZE_ADDRESS__)
bool AllocationCount::counting() {
    return false;
}
#else
bool AllocationCount::counting() {
    return true;
}
#endif

AllocationCount::AllocationCount() : outer_(t_counter), outerBytes_(t_bytes) {
    t_counter = &count_;
    t_bytes = this;
}

AllocationCount::~AllocationCount() {
    t_counter = outer_;
    t_bytes = outerBytes_;
    if (outer_) *outer_ += count_;
}

void noteBytes(AllocationCount& count, std::int64_t change) {
    count.live_ += change;
    if (count.live_ > count.peak_) count.peak_ = count.live_;
}

}  // namespace qv::testing

#if !defined(__SANITIZE_ADDRESS__)
namespace {

void* tryAllocate(std::size_t n) noexcept {
    if (t_counter) ++*t_counter;
    void* p = std::malloc(n ? n : 1);
    if (p && t_bytes) qv::testing::noteBytes(*t_bytes, static_cast<std::int64_t>(malloc_usable_size(p)));
    return p;
}

void release(void* p) noexcept {
    if (p && t_bytes) qv::testing::noteBytes(*t_bytes, -static_cast<std::int64_t>(malloc_usable_size(p)));
    std::free(p);
}

void* allocate(std::size_t n) {
    if (void* p = tryAllocate(n)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Every plain form, the no-throw ones included, so that whatever frees a block is the pair of
// what made it.
void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return tryAllocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return tryAllocate(n);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
#endif
