// Opening FFmpeg's libraries by their sonames, the major versions the headers were built with.
#include "engine/video/ffmpeg_library.h"

#include "engine/core/shared_library.h"

namespace qv::video {

namespace {

// Adjacent literals join into one name: "avutil" with major N becomes "libavutil.so.N".
// AV_STRINGIFY expands its argument first, so the number lands in the name and not the macro's
// own.
#define QV_SONAME(lib, major) "lib" lib ".so." AV_STRINGIFY(major)

// Fills `f` and returns an empty string on success; otherwise returns the reason, naming the first
// library or function that could not be found.
std::string load(FFmpegLibrary& f) {
    struct Library {
        const char* soname;
        void* handle = nullptr;
    };
    // Each opened before the ones that need it.
    Library util{QV_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR)};
    Library resample{QV_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR)};
    Library scale{QV_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR)};
    Library codec{QV_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR)};
    Library format{QV_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR)};
    std::string error;
    for (Library* lib : {&util, &resample, &scale, &codec, &format})
        if (!(lib->handle = openSharedLibrary(lib->soname, error))) return "FFmpeg's " + error;
#define QV_FFMPEG_FIND(library, name)                                                                                \
    f.name = reinterpret_cast<decltype(&::name)>(sharedLibrarySymbol(library.handle, library.soname, #name, error)); \
    if (!f.name) return "FFmpeg's " + error;
    // The first column of the list (util, codec, ...) names the local variables above, so renaming
    // one of them means changing the list too. The first symbol not found ends the load.
    QV_FFMPEG_FUNCTIONS(QV_FFMPEG_FIND)
#undef QV_FFMPEG_FIND
    return {};
}

using Library = OnDemandLibrary<FFmpegLibrary, load>;

}  // namespace

const FFmpegLibrary* openFFmpeg(std::string& error) {
    return Library::open(error);
}

const FFmpegLibrary& ff() {
    return Library::get();
}

}  // namespace qv::video
