// Counting the heap allocations a piece of code makes, and the most memory it held at once:
// operator new is replaced in the binaries that link allocation_count.cpp (the drawing tests and
// the benchmarks), and counts while an AllocationCount lives on the calling thread. Other
// threads (the GL driver's) are not counted.
// Under the address sanitizer, whose own operator new libraries loaded at run time still reach,
// nothing is replaced and nothing is counted: counting() says so.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qv::testing {

class AllocationCount;
void noteBytes(AllocationCount& count, std::int64_t change);

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Allocations since this count started.
    std::size_t count() const { return count_; }
    // The most bytes that the thread had allocated since this count started and not freed yet,
    // at any one moment (blocks freed that were allocated before it started count against it).
    std::int64_t peakBytes() const { return peak_; }
    // Whether this build counts at all.
    static bool counting();

private:
    friend void noteBytes(AllocationCount& count, std::int64_t change);
    std::size_t count_ = 0;
    std::size_t* outer_ = nullptr;
    std::int64_t live_ = 0;
    std::int64_t peak_ = 0;
    AllocationCount* outerBytes_ = nullptr;
};

}  // namespace qv::testing
