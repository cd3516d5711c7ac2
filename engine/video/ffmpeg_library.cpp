// Opening FFmpeg's libraries by their sonames, the major versions the headers were built with.
#include "engine/video/ffmpeg_library.h"

#include <dlfcn.h>

#include <cassert>
#include <mutex>

namespace qv::video {

namespace {

// The major versions the headers give, as the libraries' file names carry them.
#define QV_SONAME(lib, major) "lib" lib ".so." AV_STRINGIFY(major)

struct Loaded {
    FFmpegLibrary functions;
    std::string error;
    bool ok = false;
};

Loaded load() {
    Loaded l;
    struct Library {
        const char* soname;
        void* handle;
    };
    // Each opened before the ones that need it.
    Library util{QV_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), nullptr};
    Library resample{QV_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR), nullptr};
    Library scale{QV_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR), nullptr};
    Library codec{QV_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR), nullptr};
    Library format{QV_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR), nullptr};
    for (Library* lib : {&util, &resample, &scale, &codec, &format}) {
        lib->handle = dlopen(lib->soname, RTLD_NOW | RTLD_LOCAL);
        if (!lib->handle) {
            const char* why = dlerror();
            l.error = std::string("FFmpeg's ") + lib->soname + " cannot be loaded (" + (why ? why : "not found") + ")";
            return l;
        }
    }
#define QV_FFMPEG_FIND(library, name)                                                                   \
    l.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(library.handle, #name));                 \
    if (!l.functions.name) {                                                                             \
        l.error = std::string("FFmpeg's ") + library.soname + " has no " #name;                          \
        return l;                                                                                        \
    }
    QV_FFMPEG_FUNCTIONS(QV_FFMPEG_FIND)
#undef QV_FFMPEG_FIND
    // The libraries stay loaded for the rest of the process: decoders may run until its end.
    l.ok = true;
    return l;
}

const Loaded& loaded() {
    static const Loaded l = load();
    return l;
}

}  // namespace

const FFmpegLibrary* openFFmpeg(std::string& error) {
    const Loaded& l = loaded();
    if (!l.ok) {
        error = l.error;
        return nullptr;
    }
    return &l.functions;
}

const FFmpegLibrary& ff() {
    assert(loaded().ok);
    return loaded().functions;
}

}  // namespace qv::video
