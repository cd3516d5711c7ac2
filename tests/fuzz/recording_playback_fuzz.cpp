// libFuzzer target for playing a recording back: bytes taken as a recording file of the data
// folder (the seeds are the recorder's own output, which the fuzzer mutates), read by the
// decoder the recordings list and the recorder play through, then played on a source through a
// mixer as the device thread would, with a jump into the middle as the demo's timeline makes.
// Whatever the file holds, reading either refuses it or gives a clip whose playback is finite,
// within -1..1, and ends.
#include <unistd.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/decode.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

// libsndfile 1.2.0 leaks libvorbis's codec set-up when a malformed Vorbis header fails to open;
// the leak is the libraries' own (see audio_decode_fuzz.cpp).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbis.so\nleak:libsndfile.so\n";
}

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 1024;
// A recording longer than this is played only in part: a file may claim hours it lacks.
constexpr std::int64_t kMostFramesPlayed = std::int64_t{1} << 20;

void playThrough(qv::audio::Mixer& mixer, qv::audio::AudioSource& source, std::int64_t frames) {
    std::vector<float> out(2 * kBlock);
    for (std::int64_t done = 0; done < frames && source.isPlaying(); done += kBlock) {
        mixer.render(out.data(), kBlock, kRate);
        for (float v : out)
            if (!std::isfinite(v) || v < -1.0f || v > 1.0f) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (qv::log::setEchoToStderr(false), true);
    (void)quiet;
    static const std::string path = "/tmp/qv_recording_fuzz_" + std::to_string(getpid()) + ".wav";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    auto clip = written ? qv::audio::loadClipFile(path) : nullptr;
    std::remove(path.c_str());
    if (!clip) return 0;
    if (clip->samples() < 1 || clip->channels() < 1 || clip->frequency() < 1) std::abort();

    qv::audio::Mixer mixer;
    {
        qv::audio::AudioSource source(mixer);
        source.setClip(clip);
        source.play();
        const std::int64_t frames = std::min(clip->samples(), kMostFramesPlayed);
        // Played at the device's rate, the clip takes frames * kRate / its rate device frames.
        const std::int64_t deviceFrames = frames * kRate / clip->frequency() + kBlock;
        playThrough(mixer, source, std::min(deviceFrames, kMostFramesPlayed));
        // The timeline moved to the middle while it plays, and playing from there.
        source.play();
        source.setTimeSamples(clip->samples() / 2);
        if (source.timeSamples() != clip->samples() / 2) std::abort();
        playThrough(mixer, source, std::min<std::int64_t>(deviceFrames / 2 + kBlock, kMostFramesPlayed));
    }
    return 0;
}
