// Recording benchmarks: the frame's cost of a running capture (the goal is at most 20 us), on
// the file backend and on a ring filled by another thread as SDL's capture thread fills it; and
// the stop and save of a 150-second recording at 48 kHz, three pieces joined, the last one
// trimmed, written as WAV and forced to disk (the goal is at most 30 ms, with a peak of memory
// at most 2.5 times the recording's float samples). The peak is counted by the benchmarks'
// counting operator new (tests/engine/render/allocation_count.h) while the stop and save run,
// pieces included, and reported as a counter. The scratch folder is on disk, as the data folder
// is (QV_BENCH_DIR picks another).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/recording/Mic.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"
#include "engine/mic/microphone.h"
#include "engine/mic/sample_ring.h"
#include "engine/platform/null/file_mic.h"
#include "tests/engine/render/allocation_count.h"

namespace {

using namespace qv;

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;

std::string scratchFolder() {
    const char* chosen = std::getenv("QV_BENCH_DIR");
    const std::string base = chosen && *chosen ? chosen : std::filesystem::current_path().string();
    std::string pattern = base + "/qv-recording-bench-XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// A speaking voice's worth of samples: never exactly 0, so the trim cuts only the unfilled tail.
float voice(std::size_t i) {
    return 0.4f * std::sin(0.031f * static_cast<float>(i)) + 0.001f;
}

// ---- the frame of a running capture ----------------------------------------------------------

void BM_MicFrame_FileBackend48k(benchmark::State& state) {
    log::setEchoToStderr(false);
    const std::string folder = scratchFolder();
    std::vector<float> tone(10 * kRate);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = voice(i);
    const std::string file = folder + "/voice.wav";
    if (!audio::writeWav(file, tone, 1, kRate)) return state.SkipWithError("no file to speak");
    std::string problem;
    mic::Microphone microphone;
    microphone.setBackend(platform::null::FileMic::load(file, std::nullopt, problem));
    for (auto _ : state) {
        if (!microphone.isRecording("")) microphone.start("", false, 60, kRate);
        microphone.advance(kFrame);
    }
    state.counters["samples_per_frame"] = kRate * kFrame;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MicFrame_FileBackend48k)->Unit(benchmark::kMicrosecond);

// A backend whose stream is a ring that another thread fills in blocks of 1024, as SDL's
// capture thread does, always a little ahead of the frames.
class RingStream final : public mic::MicStream {
public:
    explicit RingStream(mic::SampleRing& ring) : ring_(ring) {}
    int frequency() const override { return kRate; }
    std::size_t read(std::span<float> out) override { return ring_.pop(out.data(), out.size()); }

private:
    mic::SampleRing& ring_;
};

class RingBackend final : public mic::MicBackend {
public:
    explicit RingBackend(mic::SampleRing& ring) : ring_(ring) {}
    std::vector<std::string> devices() override { return {"ring"}; }
    mic::FrequencyRange frequencies(const std::string&) override { return {kRate, kRate}; }
    std::unique_ptr<mic::MicStream> open(const std::string&, int, std::string&) override {
        return std::make_unique<RingStream>(ring_);
    }
    std::string name() const override { return "ring"; }

private:
    mic::SampleRing& ring_;
};

void BM_MicFrame_CaptureThreadRing48k(benchmark::State& state) {
    mic::SampleRing ring(4 * kRate);
    std::atomic<bool> stop{false};
    std::atomic<bool> wanted{false};
    // A frame's worth of samples, handed over by the other thread before each frame.
    std::thread producer([&] {
        std::vector<float> block(static_cast<std::size_t>(kRate * kFrame));
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = voice(i);
        while (!stop.load()) {
            if (!wanted.exchange(false)) continue;
            ring.push(block.data(), block.size());
        }
    });
    mic::Microphone microphone;
    microphone.setBackend(std::make_unique<RingBackend>(ring));
    for (auto _ : state) {
        state.PauseTiming();
        wanted = true;
        while (wanted.load() || ring.size() == 0) std::this_thread::yield();
        if (!microphone.isRecording("")) microphone.start("", false, 60, kRate);
        state.ResumeTiming();
        microphone.advance(kFrame);
    }
    stop = true;
    producer.join();
}
BENCHMARK(BM_MicFrame_CaptureThreadRing48k)->Unit(benchmark::kMicrosecond);

// ---- the stop and save of a long recording ---------------------------------------------------

// The pieces a 150-second recording leaves: two full minutes and a minute-long capture clip
// of which the first 30 seconds were heard.
std::vector<audio::AudioClipPtr> piecesOf150Seconds() {
    std::vector<audio::AudioClipPtr> pieces;
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        auto clip = audio::AudioClip::create("Microphone", 60 * kRate, 1, kRate);
        const std::size_t heard = k < 2 ? 60 * kRate : 30 * kRate;
        std::vector<float> values(heard);
        for (float& v : values) v = voice(at++);
        clip->setData(values, 0);
        pieces.push_back(clip);
    }
    return pieces;
}

void stopAndSave(app::Mic& mic, std::vector<audio::AudioClipPtr> pieces, const std::string& name) {
    mic.myAudioClip = pieces.back();
    mic.pausedClip = std::move(pieces);
    mic.StopRecored();
    mic.Save(name);
}

void BM_StopAndSave150sAt48k(benchmark::State& state) {
    log::setEchoToStderr(false);
    const std::string folder = scratchFolder();
    if (folder.empty()) return state.SkipWithError("no scratch folder");
    app::Mic mic;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<audio::AudioClipPtr> pieces = piecesOf150Seconds();
        state.ResumeTiming();
        stopAndSave(mic, std::move(pieces), folder + "/Reored0");
        if (!mic.lastSaveOk || !mic.newClip || std::abs(mic.newClip->length() - 150.0) > 0.01) {
            state.SkipWithError("not saved whole");
            break;
        }
        mic.newClip.reset();
    }
    // One more, counted: every byte from the pieces' making to the file on disk.
    std::int64_t peak = 0;
    {
        testing::AllocationCount counted;
        stopAndSave(mic, piecesOf150Seconds(), folder + "/Reored1");
        mic.newClip.reset();
        peak = counted.peakBytes();
    }
    const double floats = 150.0 * kRate * sizeof(float);
    if (testing::AllocationCount::counting()) {
        state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
        state.counters["peak_x_float_size"] = static_cast<double>(peak) / floats;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StopAndSave150sAt48k)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
