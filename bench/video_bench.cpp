// Video benchmarks: decoding a 1280x720, 30 fps clip through the VideoPlayer, frame-exact (every
// picture the clock reaches is decoded and converted to RGBA), on one decoder thread. The goal is
// at least 4x real time; the "x_real_time" counter is seconds of clip played per second. The
// clips are made once per machine with the ffmpeg command (moving test pictures, 6 s); the rite
// videos of the data folder are played as well.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/data_root.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/video/video_player.h"
#include "engine/scene/world.h"
#include "engine/video/decode_mode.h"

namespace {

using namespace qv;

std::string benchClip(const std::string& name, const std::string& codec) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    if (!std::filesystem::exists(path)) {
        // Written aside and moved into place, so that a run cut short leaves no half clip.
        const std::string format = name.ends_with(".webm") ? "webm" : "mp4";
        const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=size=1280x720:rate=30:duration=6 " +
                                    codec + " -pix_fmt yuv420p -f " + format + " '" + path + ".part' && mv '" + path +
                                    ".part' '" + path + "'";
        if (std::system(command.c_str()) != 0) return {};
    }
    return path;
}

void playThrough(benchmark::State& state, const std::string& file) {
    if (file.empty()) {
        state.SkipWithError("the ffmpeg command could not make the clip");
        return;
    }
    log::setEchoToStderr(false);
    video::setDecodeMode(video::DecodeMode::FrameExact);
    auto clip = std::make_shared<video::VideoClip>(file, file);
    double seconds = 0;
    for (auto _ : state) {
        Time::reset();
        World world;
        VideoPlayer* player = world.createObject("VedioCamera")->AddComponent<VideoPlayer>();
        player->clip = clip;
        player->Play();
        while (player->isPlaying()) world.frame(1.0f / 30.0f);
        const std::int64_t last = player->frameCount() - 1;
        if (player->hasFailed() || last < 1 || player->frame() != last || !player->picture() ||
            player->picture()->number != last)
            state.SkipWithError("the clip did not play to its last picture");
        seconds += player->length();
    }
    state.counters["x_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    video::setDecodeMode(video::DecodeMode::CountOnly);
}

void BM_VideoPlayer_Decode720p30_H264(benchmark::State& state) {
    playThrough(state, benchClip("qv_bench_720p30_h264.mp4", "-c:v libx264 -crf 23"));
}
BENCHMARK(BM_VideoPlayer_Decode720p30_H264)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VideoPlayer_Decode720p30_Vp9(benchmark::State& state) {
    playThrough(state,
                benchClip("qv_bench_720p30_vp9.webm", "-c:v libvpx-vp9 -b:v 1500k -deadline realtime -cpu-used 8"));
}
BENCHMARK(BM_VideoPlayer_Decode720p30_Vp9)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rite videos as shipped (drawn by the app: flat colours, so lighter work than the test
// pictures): 0 the Miqat, 1 the intention, 2 the Ihram clothing, 3 Idtiba'.
void BM_VideoPlayer_DecodeRiteVideo(benchmark::State& state) {
    static const char* const kNames[] = {"miqat", "intention", "ihram_clothing", "idtiba"};
    const std::string file = assets::dataRoot() + "/media/video/" + kNames[state.range(0)] + ".mp4";
    if (!std::filesystem::exists(file)) {
        state.SkipWithError(("there is no " + file).c_str());
        return;
    }
    playThrough(state, file);
}
BENCHMARK(BM_VideoPlayer_DecodeRiteVideo)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
