// VideoClip: the header read at most once, under the clip's lock.
#include "engine/video/video_clip.h"

#include "engine/video/video_reader.h"

namespace qv::video {

VideoClip::VideoClip(std::string path, std::string file) : path_(std::move(path)), file_(std::move(file)) {
    // Reads the member, since the parameter was moved from in the initializer list.
    const std::size_t slash = path_.find_last_of('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    // Only the last extension goes: "a.b.mp4" gives "a.b", while ".mp4" keeps its whole name.
    if (const std::size_t dot = name_.find_last_of('.'); dot != std::string::npos && dot > 0) name_.resize(dot);
}

bool VideoClip::info(VideoInfo& out, std::string& error) const {
    std::lock_guard lock(mutex_);
    // A failed probe is kept as well, so a broken file is not opened again. Holding the lock
    // meanwhile makes a second caller wait for this result.
    if (!probe_) {
        Probe p;
        p.ok = probeVideo(file_, p.info, p.error);
        probe_ = std::move(p);
    }
    if (!probe_->ok) {
        error = probe_->error;
        return false;
    }
    out = probe_->info;
    return true;
}

void VideoClip::remember(const VideoInfo& info) const {
    std::lock_guard lock(mutex_);
    // The first result stands, even a failed one.
    if (!probe_) probe_ = Probe{true, info, {}};
}

}  // namespace qv::video
