// libFuzzer target: arbitrary bytes into the audio decoder (as an HTTP response would arrive),
// and the same bytes as a file opened for later reading (as a scene's clips are opened).
// Whatever comes back must be a clip whose samples can be read in full and are finite.
#include <unistd.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/decode.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        qv::log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    static const std::string path = "/tmp/qv_audio_fuzz_" + std::to_string(getpid()) + ".bin";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        const bool written = std::fwrite(data, 1, size, f) == size;
        std::fclose(f);
        if (written) {
            if (auto opened = qv::audio::openClipFile(path)) {
                // Only a plausible length is read in full: a file may claim hours it lacks.
                if (opened->samples() * opened->channels() <= (1 << 22)) {
                    std::vector<float> all(static_cast<std::size_t>(opened->samples() * opened->channels()));
                    if (!opened->getData(all, 0)) std::abort();
                    for (float v : all)
                        if (!std::isfinite(v)) std::abort();
                }
            }
        }
        std::remove(path.c_str());
    }
    auto clip = qv::audio::decodeClip(std::span<const std::uint8_t>(data, size), "fuzz");
    if (!clip) return 0;
    if (clip->channels() < 1 || clip->channels() > qv::audio::kMaxChannels || clip->frequency() < 1 ||
        clip->frequency() > qv::audio::kMaxFrequency || clip->samples() < 1)
        std::abort();
    std::vector<float> all(static_cast<std::size_t>(clip->samples() * clip->channels()));
    if (!clip->getData(all, 0)) std::abort();
    // Integer PCM and Vorbis decode to finite values and float input is cleaned; check all.
    for (float v : all)
        if (!std::isfinite(v)) std::abort();
    return 0;
}
