// A video clip as scene data names it ("media/video/miqat.mp4"): a file under the data root.
// Naming a clip touches no file, so that a missing or broken video never keeps a scene from
// loading; the header is read when a player first needs it and kept for the rest of the run.
// Shared between players (std::shared_ptr) and safe to ask from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/video/video_info.h"

namespace qv::video {

class VideoClip {
public:
    // `path` as data names it; `file` where it lies on disk.
    VideoClip(std::string path, std::string file);

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    // The file name without its folder and extension: "miqat".
    const std::string& name() const { return name_; }

    // The header, read on the first call. False, with the reason, when the file cannot be played.
    bool info(VideoInfo& out, std::string& error) const;
    // What a stream learnt when it opened the file itself, so that no later call reads it again.
    void remember(const VideoInfo& info) const;

private:
    struct Probe {
        bool ok = false;
        VideoInfo info;
        std::string error;
    };
    std::string path_;
    std::string file_;
    std::string name_;
    mutable std::mutex mutex_;
    mutable std::optional<Probe> probe_;
};

using VideoClipPtr = std::shared_ptr<const VideoClip>;

}  // namespace qv::video
