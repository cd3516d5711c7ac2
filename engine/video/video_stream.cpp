// VideoStream: the worker's loop and the main thread's taking of pictures.
#include "engine/video/video_stream.h"

#include "engine/video/video_reader.h"

namespace qv::video {

// The worker starts in the body, not in the initialiser list, so that the queue, the atomics and
// the copied options it uses all exist before run() begins.
VideoStream::VideoStream(VideoClipPtr clip, StreamOptions options)
    : clip_(std::move(clip)), options_(options), queue_(options.queuedPictures) {
    worker_ = std::thread([this] { run(); });
}

VideoStream::~VideoStream() {
    // stop_ is set before the signal, so a worker woken from a full queue finds it set. The worker
    // looks at it only between pictures, so the join also waits out an open, a sound track or a
    // picture under way.
    stop_.store(true, std::memory_order_release);
    queue_.signalProducer();
    if (worker_.joinable()) worker_.join();
}

std::string VideoStream::error() const {
    // error_ is a plain string written by the worker; it is read only after status_ or done_ shows
    // that the writing is over, and until then the answer is empty.
    if (status() == Status::Failed || decodedAll()) return error_;
    return {};
}

void VideoStream::finish(std::string error) {
    // The message goes in before done_ is released, so whoever sees decodedAll() may read it.
    // status_ stays Ready even when decoding broke off.
    error_ = std::move(error);
    done_.store(true, std::memory_order_release);
    queue_.signalConsumer();
}

void VideoStream::run() {
    VideoReader reader;
    std::string error;
    if (!reader.open(clip_->file(), options_.decoderThreads, error)) {
        // done_ is stored ahead of status_, so a thread that sees Failed also sees decodedAll()
        // true.
        error_ = std::move(error);
        done_.store(true, std::memory_order_release);
        status_.store(Status::Failed, std::memory_order_release);
        queue_.signalConsumer();
        return;
    }
    info_ = reader.info();
    clip_->remember(info_);
    if (options_.readSound && info_.hasAudio) {
        std::string why;
        sound_ = readAudioTrack(clip_->file(), clip_->name(), why);
        // An unreadable sound track does not fail the stream: the reason is kept and the pictures
        // play on.
        if (!sound_) soundError_ = why;
    }
    status_.store(Status::Ready, std::memory_order_release);
    queue_.signalConsumer();

    // Pictures too late to be shown are decoded into this one and never converted.
    VideoFrame late;
    for (;;) {
        VideoFrame* slot = nullptr;
        for (;;) {
            // The event count is read before stop_ and the queue are checked, so a signal arriving
            // between the checks and the wait shows as a changed count.
            const std::uint32_t seen = queue_.consumerEvents();
            if (stop_.load(std::memory_order_acquire)) return finish({});
            if ((slot = queue_.back())) break;
            queue_.waitForRoom(seen);
        }
        // decoded_ is also the number of the next picture. With decoded_ 5 and wanted_ 8, pictures
        // 5, 6 and 7 go into `late` and the slot stays free; picture 8 is converted into it and
        // pushed.
        const bool wanted = decoded_.load(std::memory_order_relaxed) >= wanted_.load(std::memory_order_acquire);
        const VideoReader::Next next = reader.next(wanted, wanted ? *slot : late, error);
        if (next == VideoReader::Next::End) return finish({});
        if (next == VideoReader::Next::Failed) return finish(std::move(error));
        decoded_.fetch_add(1, std::memory_order_acq_rel);
        if (wanted) queue_.push();
    }
}

bool VideoStream::take(std::int64_t frame, VideoFrame& shown) {
    // wanted_ only grows, so asking for an earlier frame does not turn conversion back on for
    // pictures already passed.
    if (frame > wanted_.load(std::memory_order_relaxed)) wanted_.store(frame, std::memory_order_release);
    bool changed = false;
    // With 5, 6, 7 and 8 queued and `frame` 7, three pictures are popped, `shown` ends as 7, and 8
    // stays for a later call.
    while (const VideoFrame* f = queue_.front()) {
        if (f->number > frame) break;
        queue_.pop(shown);
        changed = true;
    }
    return changed;
}

bool VideoStream::takeWaiting(std::int64_t frame, VideoFrame& shown) {
    bool changed = false;
    for (;;) {
        const std::uint32_t seen = queue_.producerEvents();
        // The call comes first in the `||`, so take() runs on every round even once something has
        // changed; it also raises wanted_ before the wait.
        changed = take(frame, shown) || changed;
        if (shown.number >= frame || hasPicture() || decodedAll()) return changed;
        queue_.waitForNews(seen);
    }
}

void VideoStream::waitUntilOpen() const {
    for (;;) {
        const std::uint32_t seen = queue_.producerEvents();
        if (status() != Status::Opening) return;
        queue_.waitForNews(seen);
    }
}

}  // namespace qv::video
