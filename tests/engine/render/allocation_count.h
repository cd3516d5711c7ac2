// Counting the heap allocations a piece of code makes: operator new is replaced in the binaries
// that link allocation_count.cpp (the drawing tests and the benchmarks), and counts while an
// AllocationCount lives on the calling thread. Other threads (the GL driver's) are not counted.
// Under the address sanitizer, whose own operator new libraries loaded at run time still reach,
// nothing is replaced and nothing is counted: counting() says so.
#pragma once

#include <cstddef>

namespace qv::testing {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Allocations since this count started.
    std::size_t count() const { return count_; }
    // Whether this build counts at all.
    static bool counting();

private:
    std::size_t count_ = 0;
    std::size_t* outer_ = nullptr;
};

}  // namespace qv::testing
