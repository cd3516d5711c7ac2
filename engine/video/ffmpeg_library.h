// FFmpeg's libraries, opened when the first clip is, not when the app starts: with their own
// dependencies they are some 130 shared objects, and loading them with the program cost each
// start-up (the headless one included) about 40 ms before main, for a library that many runs
// never call. Private to the video service; the FFmpeg headers give the functions' types.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace qv::video {

// The functions the video reader calls, by library.
#define QV_FFMPEG_FUNCTIONS(X)              \
    X(util, av_channel_layout_copy)         \
    X(util, av_channel_layout_default)      \
    X(util, av_channel_layout_uninit)       \
    X(util, av_dict_free)                   \
    X(util, av_dict_set)                    \
    X(util, av_frame_alloc)                 \
    X(util, av_frame_free)                  \
    X(util, av_frame_unref)                 \
    X(util, av_get_media_type_string)       \
    X(util, av_get_pix_fmt_name)            \
    X(util, av_log_format_line2)            \
    X(util, av_log_set_callback)            \
    X(util, av_strerror)                    \
    X(codec, av_packet_alloc)               \
    X(codec, av_packet_free)                \
    X(codec, av_packet_unref)               \
    X(codec, avcodec_alloc_context3)        \
    X(codec, avcodec_find_decoder)          \
    X(codec, avcodec_free_context)          \
    X(codec, avcodec_get_name)              \
    X(codec, avcodec_open2)                 \
    X(codec, avcodec_parameters_to_context) \
    X(codec, avcodec_receive_frame)         \
    X(codec, avcodec_send_packet)           \
    X(format, av_find_best_stream)          \
    X(format, av_guess_frame_rate)          \
    X(format, av_read_frame)                \
    X(format, avformat_close_input)         \
    X(format, avformat_find_stream_info)    \
    X(format, avformat_open_input)          \
    X(resample, swr_alloc_set_opts2)        \
    X(resample, swr_convert)                \
    X(resample, swr_free)                   \
    X(resample, swr_get_out_samples)        \
    X(resample, swr_init)                   \
    X(scale, sws_freeContext)               \
    X(scale, sws_getCachedContext)          \
    X(scale, sws_scale)

struct FFmpegLibrary {
#define QV_FFMPEG_FIELD(library, name) decltype(&::name) name = nullptr;
    QV_FFMPEG_FUNCTIONS(QV_FFMPEG_FIELD)
#undef QV_FFMPEG_FIELD
};

// Opens the libraries on the first call (once for the process, whatever the thread); null, and
// `error` saying what is missing, when they cannot be.
const FFmpegLibrary* openFFmpeg(std::string& error);
// The libraries once openFFmpeg() has succeeded.
const FFmpegLibrary& ff();

}  // namespace qv::video
