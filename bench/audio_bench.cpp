// Audio benchmarks: reading a minute of speech-rate audio into a clip (the goal is 10 ms for a
// 60-second 48 kHz mono WAV), opening an Ogg Vorbis clip without decoding it (a scene opens
// dozens at start-up, each walked page by page), and the device thread's cost of one mix buffer.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/decode.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"

namespace {

using namespace qv::audio;

// A 60-second 48 kHz mono 16-bit WAV, written once per process by the engine's own writer.
const std::string& minuteWav() {
    static const std::string path = [] {
        qv::log::setEchoToStderr(false);
        const std::string p = (std::filesystem::temp_directory_path() / "qv_bench_minute_48k_mono.wav").string();
        std::vector<float> samples(60 * 48000);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.6f * std::sin(static_cast<float>(i) * 0.0575f);
        if (!writeWav(p, samples, 1, 48000)) std::abort();
        return p;
    }();
    return path;
}

void BM_LoadClipFile_Wav60s48kMono(benchmark::State& state) {
    const std::string& path = minuteWav();
    for (auto _ : state) {
        auto clip = loadClipFile(path);
        if (!clip || clip->samples() != 60 * 48000) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_LoadClipFile_Wav60s48kMono)->Unit(benchmark::kMillisecond);

void BM_DecodeClip_Wav60s48kMonoInMemory(benchmark::State& state) {
    std::ifstream in(minuteWav(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    for (auto _ : state) {
        auto clip = decodeClip(bytes, "minute");
        if (!clip) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_DecodeClip_Wav60s48kMonoInMemory)->Unit(benchmark::kMillisecond);

// A 60-second 44.1 kHz mono Ogg Vorbis file, as the guide clips and the call to prayer are.
const std::string& minuteOgg() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "qv_bench_minute_44k_mono.ogg").string();
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* f = sf_open(p.c_str(), SFM_WRITE, &info);
        if (!f) std::abort();
        std::vector<float> samples(60 * 44100);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.031f);
        // In blocks: libsndfile's Vorbis encoder crashes on one very long write.
        for (std::size_t at = 0; at < samples.size(); at += 4096)
            sf_writef_float(f, samples.data() + at,
                            static_cast<sf_count_t>(std::min<std::size_t>(4096, samples.size() - at)));
        sf_close(f);
        return p;
    }();
    return path;
}

void BM_OpenClipFile_Ogg60s44kMono(benchmark::State& state) {
    const std::string& path = minuteOgg();
    for (auto _ : state) {
        auto clip = openClipFile(path);
        if (!clip || clip->samples() != 60 * 44100) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_OpenClipFile_Ogg60s44kMono)->Unit(benchmark::kMicrosecond);

void BM_LoadClipFile_Ogg60s44kMono(benchmark::State& state) {
    const std::string& path = minuteOgg();
    for (auto _ : state) {
        auto clip = loadClipFile(path);
        if (!clip || clip->samples() != 60 * 44100) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_LoadClipFile_Ogg60s44kMono)->Unit(benchmark::kMillisecond);

// One 1024-frame device buffer with N looping sources resampled from 44.1 kHz to 48 kHz.
void BM_MixerRender1024Frames(benchmark::State& state) {
    Mixer mixer;
    auto clip = AudioClip::create("tone", 44100, 2, 44100);
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < state.range(0); ++i) {
        sources.push_back(std::make_unique<AudioSource>(mixer));
        sources.back()->setClip(clip);
        sources.back()->setLoop(true);
        sources.back()->play();
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.render(out.data(), 1024, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixerRender1024Frames)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
