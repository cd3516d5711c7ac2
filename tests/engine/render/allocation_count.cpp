// The replaced operator new and delete, counting into the innermost live AllocationCount of the
// thread. The counting costs one thread-local read per allocation when nothing counts.
#include "tests/engine/render/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t* t_counter = nullptr;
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

AllocationCount::AllocationCount() : outer_(t_counter) {
    t_counter = &count_;
}

AllocationCount::~AllocationCount() {
    t_counter = outer_;
    if (outer_) *outer_ += count_;
}

}  // namespace qv::testing

#if !defined(__SANITIZE_ADDRESS__)
namespace {

void* tryAllocate(std::size_t n) noexcept {
    if (t_counter) ++*t_counter;
    return std::malloc(n ? n : 1);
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
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#endif
