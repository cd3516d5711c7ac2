// The replaced operator new and delete, counting into the innermost live AllocationCount of the
// thread. The counting costs one thread-local read per allocation when nothing counts.
#include "tests/engine/render/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t* t_counter = nullptr;

void* allocate(std::size_t n) {
    if (t_counter) ++*t_counter;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace qv::testing {

AllocationCount::AllocationCount() : outer_(t_counter) {
    t_counter = &count_;
}
AllocationCount::~AllocationCount() {
    t_counter = outer_;
    if (outer_) *outer_ += count_;
}

}  // namespace qv::testing

void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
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
