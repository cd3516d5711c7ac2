// SampleRing: copies in at most two runs (before and after the wrap), and counters published
// with release ordering after the copy, so the other side never sees a sample before it is there.
#include "engine/mic/sample_ring.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace qv::mic {

SampleRing::SampleRing(std::size_t capacity)
    : buffer_(new float[std::bit_ceil(std::max<std::size_t>(capacity, 2))]),
      mask_(std::bit_ceil(std::max<std::size_t>(capacity, 2)) - 1) {}

std::size_t SampleRing::push(const float* data, std::size_t count) {
    const std::uint64_t w = written_.load(std::memory_order_relaxed);
    const std::uint64_t r = read_.load(std::memory_order_acquire);
    const std::size_t n = std::min<std::size_t>(count, capacity() - static_cast<std::size_t>(w - r));
    const std::size_t at = static_cast<std::size_t>(w) & mask_;
    const std::size_t first = std::min(n, capacity() - at);
    std::memcpy(&buffer_[at], data, first * sizeof(float));
    std::memcpy(&buffer_[0], data + first, (n - first) * sizeof(float));
    written_.store(w + n, std::memory_order_release);
    return n;
}

std::size_t SampleRing::pop(float* out, std::size_t count) {
    const std::uint64_t r = read_.load(std::memory_order_relaxed);
    const std::uint64_t w = written_.load(std::memory_order_acquire);
    const std::size_t n = std::min<std::size_t>(count, static_cast<std::size_t>(w - r));
    const std::size_t at = static_cast<std::size_t>(r) & mask_;
    const std::size_t first = std::min(n, capacity() - at);
    std::memcpy(out, &buffer_[at], first * sizeof(float));
    std::memcpy(out + first, &buffer_[0], (n - first) * sizeof(float));
    read_.store(r + n, std::memory_order_release);
    return n;
}

std::size_t SampleRing::size() const {
    return static_cast<std::size_t>(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
}

}  // namespace qv::mic
