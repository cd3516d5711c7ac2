// One clip being decoded: a worker thread that opens the file, reads its sound track whole (for
// the mixer), then decodes pictures ahead into a small FrameQueue, and the main thread's side,
// which takes the pictures the clock has reached. The main thread never blocks on the worker
// unless it asks to (takeWaiting). Pictures the main thread has already passed are decoded but
// not converted, so a slow frame costs the worker little to catch up. Destroying the stream
// stops the worker and waits for it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/video/frame_queue.h"
#include "engine/video/video_clip.h"

namespace qv::video {

struct StreamOptions {
    // Decoder threads besides none: 1 decodes on the worker alone (one core).
    int decoderThreads = 1;
    // Pictures decoded ahead; each holds a whole RGBA picture.
    std::size_t queuedPictures = 4;
    bool readSound = true;
};

class VideoStream {
public:
    explicit VideoStream(VideoClipPtr clip, StreamOptions options = {});
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    enum class Status { Opening, Ready, Failed };
    Status status() const { return status_.load(std::memory_order_acquire); }
    // Once Ready: the header, and the sound track (null when the file has none or it is unreadable).
    const VideoInfo& info() const { return info_; }
    audio::AudioClipPtr sound() const { return sound_; }
    // Once Ready: why the sound track could not be read ("" when it could, or there is none).
    const std::string& soundError() const { return soundError_; }
    // Once Failed: why the file cannot be played. Once decodedAll(): why decoding stopped early
    // ("" at a clean end).
    std::string error() const;

    // Takes every ready picture numbered up to `frame` into `shown`, the newest last. True when
    // `shown` changed.
    bool take(std::int64_t frame, VideoFrame& shown);
    // The same, after waiting until picture `frame` is decoded or the file ends or fails.
    bool takeWaiting(std::int64_t frame, VideoFrame& shown);
    // Whether a picture is waiting to be taken.
    bool hasPicture() const { return queue_.front() != nullptr; }
    // Blocks until the stream is no longer opening.
    void waitUntilOpen() const;

    // The worker has decoded its last picture (or given up); pictures may still wait in the queue.
    bool decodedAll() const { return done_.load(std::memory_order_acquire); }
    // Pictures the decoder produced so far; once decodedAll(), the clip's real count.
    std::int64_t picturesDecoded() const { return decoded_.load(std::memory_order_acquire); }

private:
    void run();
    void finish(std::string error);

    VideoClipPtr clip_;
    StreamOptions options_;
    FrameQueue queue_;
    std::atomic<Status> status_{Status::Opening};
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::atomic<std::int64_t> wanted_{0};
    std::atomic<std::int64_t> decoded_{0};
    // Written by the worker before it publishes status_ or done_; read after.
    VideoInfo info_;
    audio::AudioClipPtr sound_;
    std::string soundError_;
    std::string error_;
    std::thread worker_;
};

}  // namespace qv::video
