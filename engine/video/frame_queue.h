// A small bounded queue of pictures between one decoding thread and the main thread, without a
// lock: each side owns the slots between the two counters that it alone advances. Pictures are
// never copied: the consumer swaps the front slot's buffer for its own, so that each slot keeps
// a buffer of the clip's size from the first picture on. The producer waits while the queue is
// full; the consumer never has to (waitForNews is for runs that choose to wait, see
// DecodeMode::FrameExact). Waiting uses C++20 atomic waits on event counters that every change
// bumps, so a wake-up that happens just before a wait is never lost.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/video/video_info.h"

namespace qv::video {

class FrameQueue {
public:
    explicit FrameQueue(std::size_t capacity) : slots_(capacity < 2 ? 2 : capacity) {}

    std::size_t capacity() const { return slots_.size(); }

    // Producer: the slot to fill next, or null while the queue is full.
    VideoFrame* back() {
        const std::uint64_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) >= slots_.size()) return nullptr;
        return &slots_[tail % slots_.size()];
    }
    // Producer: hands the slot from back() to the consumer.
    void push() {
        tail_.store(tail_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        bump(producerEvents_);
    }
    // Producer: waits until the consumer took a picture or signalled since `seen` was read.
    std::uint32_t consumerEvents() const { return consumerEvents_.load(std::memory_order_acquire); }
    void waitForRoom(std::uint32_t seen) const { consumerEvents_.wait(seen, std::memory_order_acquire); }

    // Consumer: the oldest picture, or null when none is ready.
    const VideoFrame* front() const {
        const std::uint64_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return nullptr;
        return &slots_[head % slots_.size()];
    }
    // Consumer: takes the front picture into `into` (which gives its old buffer to the slot).
    void pop(VideoFrame& into) {
        const std::uint64_t head = head_.load(std::memory_order_relaxed);
        VideoFrame& slot = slots_[head % slots_.size()];
        std::swap(into.rgba, slot.rgba);
        into.width = slot.width;
        into.height = slot.height;
        into.number = slot.number;
        head_.store(head + 1, std::memory_order_release);
        bump(consumerEvents_);
    }
    // Consumer: waits until the producer pushed or signalled since `seen` was read.
    std::uint32_t producerEvents() const { return producerEvents_.load(std::memory_order_acquire); }
    void waitForNews(std::uint32_t seen) const { producerEvents_.wait(seen, std::memory_order_acquire); }

    // Either side: wakes the other side's wait (the producer ended, the consumer wants it to stop).
    void signalConsumer() { bump(producerEvents_); }
    void signalProducer() { bump(consumerEvents_); }

private:
    static void bump(std::atomic<std::uint32_t>& events) {
        events.fetch_add(1, std::memory_order_acq_rel);
        events.notify_all();
    }

    std::vector<VideoFrame> slots_;
    std::atomic<std::uint64_t> head_{0};  // pictures taken; written by the consumer only
    std::atomic<std::uint64_t> tail_{0};  // pictures pushed; written by the producer only
    std::atomic<std::uint32_t> producerEvents_{0};
    std::atomic<std::uint32_t> consumerEvents_{0};
};

}  // namespace qv::video
