// Reading a video file with FFmpeg: its header (probeVideo), its pictures one by one, converted
// to RGBA at the clip's size (VideoReader), and its whole sound track as an audio clip for the
// mixer (readAudioTrack). FFmpeg stays inside video_reader.cpp; callers see the plain types of
// video_info.h. Files are opened only through the "file" protocol and only as the containers a
// clip comes in (MP4/MOV, Matroska/WebM, AVI, Ogg), so that a playlist or a URL disguised as a
// clip cannot make the reader fetch anything else.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/video/video_info.h"

namespace qv::video {

// Reads the header of the file at `path`. False, with `error` saying what is wrong in words a
// content author can act on, when the file is missing, not a video, or claims impossible sizes.
bool probeVideo(const std::string& path, VideoInfo& info, std::string& error);

class VideoReader {
public:
    VideoReader();
    ~VideoReader();
    VideoReader(const VideoReader&) = delete;
    VideoReader& operator=(const VideoReader&) = delete;

    // Opens the file and its picture decoder on `threads` threads (1: the calling thread only).
    bool open(const std::string& path, int threads, std::string& error);
    const VideoInfo& info() const;

    enum class Next { Picture, End, Failed };
    // Decodes the next picture into `into` (numbered from 0 in display order). With `convert`
    // false the picture is decoded but not converted, for frames that are already too late to
    // show. A damaged packet is passed over; End comes after the last picture, Failed (with
    // `error`) when the file cannot be read on.
    Next next(bool convert, VideoFrame& into, std::string& error);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The file's sound track, decoded whole and converted to float samples (mono or stereo, at the
// track's own rate), called `name`. Null with `error` when the track cannot be read; a file
// without sound gives null with an empty `error`.
audio::AudioClipPtr readAudioTrack(const std::string& path, const std::string& name, std::string& error);

}  // namespace qv::video
