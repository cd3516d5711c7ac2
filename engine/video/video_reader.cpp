// The FFmpeg side of the video service: av_read_frame -> avcodec_send_packet /
// avcodec_receive_frame -> sws_scale to RGBA, flushed with a null packet at the end of the file;
// the sound track through swr_convert to float. FFmpeg's own log is kept off stderr: its last
// error line on this thread is folded into the one message the caller logs.
#include "engine/video/video_reader.h"

#include "engine/video/ffmpeg_library.h"

#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace qv::video {
namespace {

// The containers a clip comes in. Everything else (playlists, concatenation lists, image
// sequences, raw streams) is refused before its demuxer can open anything on its behalf.
constexpr const char* kContainers = "mov,mp4,matroska,webm,avi,ogg";
// A few damaged packets are passed over (the decoder recovers at the next key frame); a file
// that is damaged throughout is given up.
constexpr int kMaxBadPacketsInARow = 32;

// One per thread, so that two threads reading different files do not mix up their messages. It
// holds text only until the next openContainer() on the same thread, which clears it.
thread_local std::string lastLibraryMessage;

// FFmpeg calls this on whichever thread logs. A line logged by one of a decoder's own worker
// threads therefore lands in that thread's copy and does not show up in the caller's message.
void keepLastError(void* context, int level, const char* format, va_list args) {
    // FFmpeg's levels grow as messages matter less, so this drops warnings and everything
    // chattier.
    if (level > AV_LOG_ERROR) return;
    char line[512];
    // Zero leaves out the "[demuxer @ address]" prefix, which would mean nothing in the message a
    // caller logs.
    int printPrefix = 0;
    // Formatting uses up a va_list, and `args` belongs to the caller, so the work is done on a
    // copy.
    va_list copy;
    va_copy(copy, args);
    ff().av_log_format_line2(context, level, format, copy, line, sizeof line, &printPrefix);
    va_end(copy);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // A line of nothing but blanks or a newline must not wipe out the real message before it.
    if (!text.empty()) lastLibraryMessage = text;
}

// The callback is global to FFmpeg, so it is installed once for the process. The libraries have to
// be open by then, as both this and the callback go through ff().
void routeLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] { ff().av_log_set_callback(keepLastError); });
}

// FFmpeg's text for `code`, with the library's own last complaint when it adds something.
std::string detail(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff().av_strerror(code, text, sizeof text);
    std::string out = text;
    // For example "Invalid data found when processing input" followed by "moov atom not found"
    // gives both, joined by a colon; a message equal to the code's text is not repeated.
    if (!lastLibraryMessage.empty() && lastLibraryMessage != out) out += ": " + lastLibraryMessage;
    return out;
}

// The deleters below let every early return release what was opened so far. FFmpeg's freeing
// functions mostly take the address of a pointer and set it to null; here that is the deleter's
// own parameter, which is about to vanish anyway.
struct CloseFormat {
    void operator()(AVFormatContext* f) const { ff().avformat_close_input(&f); }
};
struct FreeCodec {
    void operator()(AVCodecContext* c) const { ff().avcodec_free_context(&c); }
};
struct FreeFrame {
    void operator()(AVFrame* f) const { ff().av_frame_free(&f); }
};
struct FreePacket {
    void operator()(AVPacket* p) const { ff().av_packet_free(&p); }
};
struct FreeSws {
    void operator()(SwsContext* s) const { ff().sws_freeContext(s); }
};
struct FreeSwr {
    void operator()(SwrContext* s) const { ff().swr_free(&s); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, CloseFormat>;
using CodecPtr = std::unique_ptr<AVCodecContext, FreeCodec>;
using FramePtr = std::unique_ptr<AVFrame, FreeFrame>;
using PacketPtr = std::unique_ptr<AVPacket, FreePacket>;

// Opens `path` and reads its stream headers; null, with the reason in `error`, on failure. Both
// probing and reading start here, so the libraries are loaded and the log is routed before any
// other FFmpeg call in this function.
FormatPtr openContainer(const std::string& path, std::string& error) {
    if (!openFFmpeg(error)) return nullptr;
    routeLibraryLog();
    // Without this, detail() could append a complaint about a file opened earlier on this thread.
    lastLibraryMessage.clear();
    struct stat st {};
    // These checks come before FFmpeg so that the common mistakes get a plain message.
    if (::stat(path.c_str(), &st) != 0) {
        error = "the file does not exist";
        return nullptr;
    }
    // Refuses directories, and also pipes and devices, on which an open or read could block.
    if (!S_ISREG(st.st_mode)) {
        error = "it is not a file";
        return nullptr;
    }
    if (st.st_size == 0) {
        error = "the file is empty";
        return nullptr;
    }
    AVDictionary* options = nullptr;
    // Limits whatever the demuxer opens to local files, so that a container's contents cannot lead
    // to a network address.
    ff().av_dict_set(&options, "protocol_whitelist", "file", 0);
    ff().av_dict_set(&options, "format_whitelist", kContainers, 0);
    AVFormatContext* raw = nullptr;
    // The explicit "file:" keeps a name with a colon, such as "a:b.mp4", from being taken for a
    // protocol.
    const int r = ff().avformat_open_input(&raw, ("file:" + path).c_str(), nullptr, &options);
    // The call leaves the options it did not use in the dictionary, so it is freed here, ahead of
    // the check, for both outcomes.
    ff().av_dict_free(&options);
    if (r < 0) {
        error = "not a video file that can be read (" + detail(r) + ")";
        return nullptr;
    }
    // Ownership is taken only now because avformat_open_input frees the context itself when it
    // fails.
    FormatPtr format(raw);
    // Reads some packets ahead to fill in what the header leaves out, such as sizes or frame
    // rates; they are buffered and still come out of av_read_frame.
    if (const int s = ff().avformat_find_stream_info(raw, nullptr); s < 0) {
        error = "its tracks cannot be read (" + detail(s) + ")";
        return nullptr;
    }
    return format;
}

// Finds, configures and opens a decoder for one track, sound or picture. The result is independent
// of `stream`, whose parameters are copied into the context.
CodecPtr openDecoder(const AVStream& stream, int threads, std::string& error) {
    const AVCodec* codec = ff().avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) {
        error = std::string("its ") + ff().av_get_media_type_string(stream.codecpar->codec_type) +
                " track is in a format this build cannot decode (" + ff().avcodec_get_name(stream.codecpar->codec_id) + ")";
        return nullptr;
    }
    CodecPtr ctx(ff().avcodec_alloc_context3(codec));
    if (!ctx || ff().avcodec_parameters_to_context(ctx.get(), stream.codecpar) < 0) {
        error = "its decoder cannot be set up";
        return nullptr;
    }
    // Must be set before avcodec_open2, which starts the threads. Zero lets FFmpeg choose the
    // number.
    ctx->thread_count = threads;
    if (const int r = ff().avcodec_open2(ctx.get(), codec, nullptr); r < 0) {
        error = "its decoder does not open (" + detail(r) + ")";
        return nullptr;
    }
    return ctx;
}

// Returns the index of the track to play, or -1 with `error` set. A negative index is tested
// first, since it must not be used to look into `streams`.
int pictureStream(AVFormatContext& format, std::string& error) {
    const int index = ff().av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // A cover picture of a sound file is one still image, not a clip.
    if (index < 0 || (format.streams[index]->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
        error = "it has no picture track";
        return -1;
    }
    return index;
}

// Turns the container's claims into a VideoInfo after checking them, without decoding a picture.
// `info` is written only once all the picture checks have passed, so a failure leaves it as it
// was.
bool describe(AVFormatContext& format, int videoIndex, VideoInfo& info, std::string& error) {
    const AVStream& st = *format.streams[videoIndex];
    const AVCodecParameters& par = *st.codecpar;
    if (!ff().avcodec_find_decoder(par.codec_id)) {
        error = std::string("its pictures are in a format this build cannot decode (") +
                ff().avcodec_get_name(par.codec_id) + ")";
        return false;
    }
    // This bounds the buffer next() allocates: at the largest size allowed, 8192 x 8192 x 4 bytes
    // is 256 MiB.
    if (par.width < 1 || par.height < 1 || par.width > kMaxPictureSide || par.height > kMaxPictureSide) {
        error = "it claims pictures of " + std::to_string(par.width) + "x" + std::to_string(par.height) + " pixels";
        return false;
    }
    const double rate = av_q2d(ff().av_guess_frame_rate(&format, const_cast<AVStream*>(&st), nullptr));
    // Written as a negated range so that NaN, which a 0/0 rate gives, is refused too; an unknown
    // rate comes back as 0 and fails likewise.
    if (!(rate > 0 && rate <= kMaxFrameRate)) {
        error = "it has no usable frame rate";
        return false;
    }
    // Many containers leave this at 0, meaning unknown; the count is then worked out from the
    // length.
    std::int64_t frames = st.nb_frames;
    if (frames <= 0) {
        // Matroska and WebM give a length rather than a count.
        double seconds = 0;
        // The track's own length is preferred, counted in its time base; the container's, in
        // microseconds, is the fallback. With neither, `seconds` stays 0 and the check below
        // refuses the clip.
        if (st.duration != AV_NOPTS_VALUE && st.duration > 0)
            seconds = static_cast<double>(st.duration) * av_q2d(st.time_base);
        else if (format.duration != AV_NOPTS_VALUE && format.duration > 0)
            seconds = static_cast<double>(format.duration) / AV_TIME_BASE;
        // Rounds to the nearest picture: 10 s at 23.976 fps is 239.76, which becomes 240 where
        // plain truncation would lose one.
        frames = static_cast<std::int64_t>(seconds * rate + 0.5);
    }
    if (frames <= 0) {
        error = "it does not say how long it is";
        return false;
    }
    if (frames > kMaxFrameCount) {
        error = "it claims " + std::to_string(frames) + " frames, more than a clip can have";
        return false;
    }
    info = VideoInfo{};
    info.width = par.width;
    info.height = par.height;
    info.frameRate = rate;
    info.frameCount = frames;
    // Passing the picture track's index prefers sound that belongs to the same programme.
    const int audioIndex = ff().av_find_best_stream(&format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
    if (audioIndex >= 0) {
        const AVCodecParameters& a = *format.streams[audioIndex]->codecpar;
        // Sound that cannot be used does not fail the clip: hasAudio stays false and the pictures
        // still count as playable.
        if (ff().avcodec_find_decoder(a.codec_id) && a.ch_layout.nb_channels >= 1 && a.sample_rate >= 1 &&
            a.sample_rate <= audio::kMaxFrequency) {
            info.hasAudio = true;
            info.audioChannels = a.ch_layout.nb_channels;
            info.audioRate = a.sample_rate;
        }
    }
    return true;
}

}  // namespace

// Opens no decoder and closes the file again on return. Whichever step fails has already written
// `error`.
bool probeVideo(const std::string& path, VideoInfo& info, std::string& error) {
    FormatPtr format = openContainer(path, error);
    if (!format) return false;
    const int index = pictureStream(*format, error);
    return index >= 0 && describe(*format, index, info, error);
}

// Everything that belongs to one open file. `info` is what describe() accepted, and its size is
// the size of each converted picture, whatever the decoder delivers later.
struct VideoReader::State {
    FormatPtr format;
    CodecPtr decoder;
    FramePtr frame{ff().av_frame_alloc()};
    PacketPtr packet{ff().av_packet_alloc()};
    std::unique_ptr<SwsContext, FreeSws> scaler;
    int videoIndex = -1;
    VideoInfo info;
    // Counts pictures in the order the decoder returns them, including those that next() was told
    // not to convert.
    std::int64_t nextNumber = 0;
    // Set once the null packet was sent; from then on no more packets are read.
    bool flushed = false;
    int badInARow = 0;
};

VideoReader::VideoReader() = default;
VideoReader::~VideoReader() = default;

// Before a successful open() this returns a reference to a static, zeroed VideoInfo, so callers
// need no null check.
const VideoInfo& VideoReader::info() const {
    static const VideoInfo kNone;
    return state_ ? state_->info : kNone;
}

// Builds the new state aside and installs it only when every step succeeded; after a failed open()
// a file opened earlier is still the current one.
bool VideoReader::open(const std::string& path, int threads, std::string& error) {
    auto s = std::make_unique<State>();
    s->format = openContainer(path, error);
    if (!s->format) return false;
    s->videoIndex = pictureStream(*s->format, error);
    if (s->videoIndex < 0 || !describe(*s->format, s->videoIndex, s->info, error)) return false;
    s->decoder = openDecoder(*s->format->streams[s->videoIndex], threads, error);
    if (!s->decoder) return false;
    // Only the picture track is demuxed into packets; the sound is read in a pass of its own.
    for (unsigned i = 0; i < s->format->nb_streams; ++i)
        if (int(i) != s->videoIndex) s->format->streams[i]->discard = AVDISCARD_ALL;
    state_ = std::move(s);
    return true;
}

// Delivers the next picture. The decoder is asked first and fed a packet only when it wants more,
// because one packet may yield no picture yet or several. With `convert` false the picture is
// still decoded, as later ones may depend on it, but only into.number changes; that makes skipping
// cheaper.
VideoReader::Next VideoReader::next(bool convert, VideoFrame& into, std::string& error) {
    if (!state_) {
        error = "no file is open";
        return Next::Failed;
    }
    State& s = *state_;
    for (;;) {
        const int got = ff().avcodec_receive_frame(s.decoder.get(), s.frame.get());
        if (got == 0) break;
        // After the null packet the decoder hands out its delayed pictures and then reports this.
        if (got == AVERROR_EOF) return Next::End;
        if (got != AVERROR(EAGAIN)) {
            error = "its pictures cannot be decoded (" + detail(got) + ")";
            return Next::Failed;
        }
        // Guards against looping forever should a flushed decoder still ask for input.
        if (s.flushed) return Next::End;
        const int read = ff().av_read_frame(s.format.get(), s.packet.get());
        if (read < 0) {
            // The end of the file, or damage that ends it: what the decoder holds still comes out.
            ff().avcodec_send_packet(s.decoder.get(), nullptr);
            s.flushed = true;
            continue;
        }
        // Discarding is a request to the demuxer, so packets of other tracks are still filtered
        // out here.
        if (s.packet->stream_index != s.videoIndex) {
            ff().av_packet_unref(s.packet.get());
            continue;
        }
        const int sent = ff().avcodec_send_packet(s.decoder.get(), s.packet.get());
        // The decoder keeps its own reference to the data if it needs it, so the packet can be
        // released whatever the result.
        ff().av_packet_unref(s.packet.get());
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            // With a limit of 32, the 33rd refused packet in a row gives up; a single accepted one
            // starts the count again.
            if (++s.badInARow > kMaxBadPacketsInARow) {
                error = "its pictures are damaged (" + detail(sent) + ")";
                return Next::Failed;
            }
        } else {
            s.badInARow = 0;
        }
    }

    AVFrame& f = *s.frame;
    into.number = s.nextNumber++;
    if (convert) {
        const int w = s.info.width, h = s.info.height;
        // sws_getCachedContext returns the same context while size and format are unchanged, and
        // otherwise frees it and makes another. The pointer must therefore be released first, or
        // reset() could free it a second time. Asking for each picture also covers a stream that
        // changes size midway: 1280x720 pictures in a clip announced as 1920x1080 are scaled up to
        // that.
        s.scaler.reset(ff().sws_getCachedContext(s.scaler.release(), f.width, f.height, AVPixelFormat(f.format), w, h,
                                            AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!s.scaler) {
            ff().av_frame_unref(&f);
            error =
                std::string("its pictures cannot be converted (") +
                (ff().av_get_pix_fmt_name(AVPixelFormat(f.format)) ? ff().av_get_pix_fmt_name(AVPixelFormat(f.format)) : "?") +
                ")";
            return Next::Failed;
        }
        // Does not allocate when the caller passes back a buffer of this size, as the swapped
        // buffers of a FrameQueue are.
        into.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
        std::uint8_t* planes[1] = {into.rgba.data()};
        // Rows are packed without padding: 1920 pixels take 7680 bytes.
        const int strides[1] = {w * 4};
        ff().sws_scale(s.scaler.get(), f.data, f.linesize, 0, f.height, planes, strides);
        into.width = w;
        into.height = h;
    }
    ff().av_frame_unref(&f);
    return Next::Picture;
}

// Decodes the whole sound track into memory as interleaved floats, with its own demuxer and
// decoder, so it does not disturb a VideoReader on the same file.
audio::AudioClipPtr readAudioTrack(const std::string& path, const std::string& name, std::string& error) {
    FormatPtr format = openContainer(path, error);
    if (!format) return nullptr;
    const int index = ff().av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // Having no sound track is not an error: the result is null but `error` is left untouched,
    // unlike in the failures below.
    if (index < 0) return nullptr;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (int(i) != index) format->streams[i]->discard = AVDISCARD_ALL;
    CodecPtr decoder = openDecoder(*format->streams[index], 1, error);
    if (!decoder) return nullptr;

    const int rate = decoder->sample_rate;
    const int inChannels = decoder->ch_layout.nb_channels;
    // Checked on the opened decoder, before these numbers are used for the converter and for
    // sizing buffers.
    if (rate < 1 || rate > audio::kMaxFrequency || inChannels < 1) {
        error = "its sound track claims " + std::to_string(inChannels) + " channels at " + std::to_string(rate) + " Hz";
        return nullptr;
    }
    // More than two channels are mixed down to stereo: the mixer plays stereo.
    const int channels = inChannels >= 2 ? 2 : 1;
    AVChannelLayout inLayout{}, outLayout{};
    // Some files give only a channel count and no order; the usual layout for that count is
    // assumed, since mixing down needs to know which channel is which.
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        ff().av_channel_layout_default(&inLayout, inChannels);
    else
        ff().av_channel_layout_copy(&inLayout, &decoder->ch_layout);
    ff().av_channel_layout_default(&outLayout, channels);
    SwrContext* rawSwr = nullptr;
    // The rate is the same on both sides, so only the sample format and the number of channels
    // change.
    const int made = ff().swr_alloc_set_opts2(&rawSwr, &outLayout, AV_SAMPLE_FMT_FLT, rate, &inLayout, decoder->sample_fmt,
                                         rate, 0, nullptr);
    // Owned before the check below, so that a converter that was made but does not start is freed
    // as well.
    std::unique_ptr<SwrContext, FreeSwr> swr(rawSwr);
    // The converter holds its own copies of both layouts by now.
    ff().av_channel_layout_uninit(&inLayout);
    ff().av_channel_layout_uninit(&outLayout);
    if (made < 0 || ff().swr_init(swr.get()) < 0) {
        error = "its sound track cannot be converted";
        return nullptr;
    }

    std::vector<float> samples;
    FramePtr frame(ff().av_frame_alloc());
    PacketPtr packet(ff().av_packet_alloc());
    // in == null drains what the converter still holds.
    auto convert = [&](const AVFrame* in) -> bool {
        const int inCount = in ? in->nb_samples : 0;
        // An upper bound, not the exact count: the buffer grows by this much and is cut back to
        // what was really written.
        const int room = ff().swr_get_out_samples(swr.get(), inCount);
        if (room <= 0) return true;
        // `samples` counts floats while `room` counts frames, hence the division: 2000 stereo
        // floats are 1000 frames. Checking before the resize keeps an overlong track from taking
        // the memory first.
        if (std::int64_t(samples.size() / channels) + room > audio::kMaxFrames) {
            error = "its sound track is longer than a clip can be";
            return false;
        }
        const std::size_t before = samples.size();
        samples.resize(before + std::size_t(room) * channels);
        // Taken after the resize, which may have moved the buffer. One pointer is enough because
        // the output is interleaved.
        auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + before);
        const int n = ff().swr_convert(swr.get(), &out, room,
                                  in ? const_cast<const std::uint8_t**>(in->extended_data) : nullptr, inCount);
        // On a conversion error `n` is negative and the buffer returns to its former length, so
        // that frame adds nothing and reading goes on.
        samples.resize(before + std::size_t(n > 0 ? n : 0) * channels);
        return true;
    };
    bool flushed = false;
    int badInARow = 0;
    for (;;) {
        // The same feeding order as in VideoReader::next(): take everything the decoder has, then
        // give it one more packet.
        const int got = ff().avcodec_receive_frame(decoder.get(), frame.get());
        if (got == 0) {
            const bool ok = convert(frame.get());
            ff().av_frame_unref(frame.get());
            if (!ok) return nullptr;
            continue;
        }
        if (got == AVERROR_EOF || (got == AVERROR(EAGAIN) && flushed)) break;
        if (got != AVERROR(EAGAIN)) {
            error = "its sound track cannot be decoded (" + detail(got) + ")";
            return nullptr;
        }
        if (ff().av_read_frame(format.get(), packet.get()) < 0) {
            // A read error is treated like the end of the file: the sound decoded so far is kept
            // and the decoder is drained.
            ff().avcodec_send_packet(decoder.get(), nullptr);
            flushed = true;
            continue;
        }
        if (packet->stream_index == index) {
            const int sent = ff().avcodec_send_packet(decoder.get(), packet.get());
            badInARow = sent < 0 && sent != AVERROR(EAGAIN) ? badInARow + 1 : 0;
        }
        ff().av_packet_unref(packet.get());
        // Tested after the packet is released, on every round; packets of other tracks leave the
        // count as it was.
        if (badInARow > kMaxBadPacketsInARow) {
            error = "its sound track is damaged";
            return nullptr;
        }
    }
    // Must follow the last decoded frame, as samples still inside the converter belong at the very
    // end.
    if (!convert(nullptr)) return nullptr;
    if (samples.empty()) {
        error = "its sound track holds no sound";
        return nullptr;
    }
    return audio::AudioClip::fromInterleaved(name, channels, rate, std::move(samples));
}

}  // namespace qv::video
