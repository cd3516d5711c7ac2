// The capture thread's hand-over: a ring that wraps, refuses what does not fit, and carries a
// long run of samples from one thread to another without losing, repeating or reordering any.
#include "engine/mic/sample_ring.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace qv::mic {
namespace {

TEST(SampleRing, WrapsAndKeepsWhatFitsWhenFull) {
    SampleRing ring(6);
    ASSERT_EQ(ring.capacity(), 8u);
    const float in[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(ring.push(in, 5), 5u);
    float out[10] = {};
    EXPECT_EQ(ring.pop(out, 3), 3u);
    EXPECT_EQ(out[2], 3.0f);
    // Six free places: the rest of a push of seven is refused, and the order survives the wrap.
    EXPECT_EQ(ring.push(in + 5, 5), 5u);
    EXPECT_EQ(ring.push(in, 2), 1u);
    EXPECT_EQ(ring.size(), 8u);
    EXPECT_EQ(ring.pop(out, 10), 8u);
    const std::vector<float> got(out, out + 8);
    EXPECT_EQ(got, (std::vector<float>{4, 5, 6, 7, 8, 9, 10, 1}));
    EXPECT_EQ(ring.pop(out, 10), 0u);
}

TEST(SampleRing, CarriesEverySampleAcrossThreadsInOrder) {
    // A small ring against a long run, so that both sides meet the wrap and the full ring often.
    SampleRing ring(256);
    constexpr std::uint32_t kCount = 2'000'000;
    std::thread producer([&] {
        std::uint32_t next = 0;
        float block[97];
        while (next < kCount) {
            const std::uint32_t n = std::min<std::uint32_t>(97, kCount - next);
            for (std::uint32_t k = 0; k < n; ++k) block[k] = static_cast<float>((next + k) % 16'000'000);
            next += static_cast<std::uint32_t>(ring.push(block, n));
        }
    });
    std::uint32_t expected = 0;
    float out[61];
    while (expected < kCount) {
        const std::size_t n = ring.pop(out, 61);
        for (std::size_t k = 0; k < n; ++k, ++expected)
            ASSERT_EQ(out[k], static_cast<float>(expected % 16'000'000)) << "at sample " << expected;
    }
    producer.join();
    EXPECT_EQ(ring.size(), 0u);
}

}  // namespace
}  // namespace qv::mic
