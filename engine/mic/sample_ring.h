// A single-producer, single-consumer ring of float samples: the capture thread pushes what the
// device recorded, the main thread pops it once a frame. Neither side ever waits for the other
// or takes a lock: each side owns one counter and reads the other's with acquire ordering.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace qv::mic {

class SampleRing {
public:
    // Holds at least `capacity` samples (rounded up to a power of two, at least 2).
    explicit SampleRing(std::size_t capacity);
    SampleRing(const SampleRing&) = delete;
    SampleRing& operator=(const SampleRing&) = delete;

    // Producer: appends as many of the `count` samples as there is room for; returns how many.
    std::size_t push(const float* data, std::size_t count);
    // Consumer: moves up to `count` of the oldest samples into `out`; returns how many.
    std::size_t pop(float* out, std::size_t count);

    std::size_t capacity() const { return mask_ + 1; }
    // Samples waiting; exact only when asked by one of the two sides while the other is idle.
    std::size_t size() const;

private:
    std::unique_ptr<float[]> buffer_;
    std::size_t mask_;
    // Counted in samples since the start, so that full and empty are never confused.
    alignas(64) std::atomic<std::uint64_t> written_{0};
    alignas(64) std::atomic<std::uint64_t> read_{0};
};

}  // namespace qv::mic
