// Preference store timings on the real disk: one committed int write (the goal is a p99 of
// at most 500 us), a string write, and a read. Writes are timed one by one and their p50 /
// p99 / max reported as counters, since the benchmark's own figure is a mean and a slow
// tail is what a frame would feel. The scratch folder is never on tmpfs, where fsync is free
// and the figures would lie: set QV_BENCH_DIR to pick the disk.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/prefs/store.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/vfs.h>
#include <vector>

namespace {

constexpr long kTmpfsMagic = 0x01021994;

// A fresh folder on a disk-backed file system, removed when the benchmark ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string base;
        if (const char* chosen = std::getenv("QV_BENCH_DIR"); chosen && *chosen) {
            base = chosen;
        } else {
            const char* tmp = std::getenv("TMPDIR");
            base = tmp && *tmp ? tmp : "/tmp";
            struct statfs fs {};
            if (::statfs(base.c_str(), &fs) == 0 && static_cast<long>(fs.f_type) == kTmpfsMagic) {
                base = std::filesystem::current_path().string();
            }
        }
        std::string pattern = base + "/qv-prefs-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Nearest-rank percentile of the sorted samples, in microseconds.
double percentileUs(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(p / 100.0 * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(rank, sorted.size() - 1)];
}

// Opens `store` in `folder`, or marks the benchmark as skipped.
bool openStore(benchmark::State& state, const ScratchFolder& folder, qv::prefs::Store& store) {
    qv::log::setEchoToStderr(false);
    if (!folder.path().empty() && store.open(folder.path())) return true;
    state.SkipWithError("no scratch folder on disk for the store");
    return false;
}

template <class Write>
void timeWrites(benchmark::State& state, Write write) {
    ScratchFolder folder;
    qv::prefs::Store store;
    if (!openStore(state, folder, store)) return;
    // The store's journal is reused from run to run; only a brand-new store extends it, for
    // its first 250 writes (a fold of the journal later), each costing about twice as much.
    // Time the steady state that every later run of the app sees.
    for (int w = 0; w < 300; ++w) write(store, -1 - w);
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(state.max_iterations));
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = write(store, i++);
        const auto end = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("a write failed");
            break;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(samples.begin(), samples.end());
    state.counters["p50_us"] = percentileUs(samples, 50);
    state.counters["p99_us"] = percentileUs(samples, 99);
    state.counters["max_us"] = samples.empty() ? 0 : samples.back();
}

void BM_PrefsWriteIntCommitted(benchmark::State& state) {
    timeWrites(state, [](qv::prefs::Store& store, int i) { return store.setInt("GL", i); });
}
BENCHMARK(BM_PrefsWriteIntCommitted)->Iterations(20000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsWriteIntManyKeys(benchmark::State& state) {
    // The stars and deleted-recording flags: many keys, each written now and then.
    timeWrites(state, [](qv::prefs::Store& store, int i) {
        return store.setInt("ADDFGHG" + std::to_string(i % 200), i);
    });
}
BENCHMARK(BM_PrefsWriteIntManyKeys)->Iterations(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsWriteString(benchmark::State& state) {
    // A changed value each time: SQLite skips writing a row that did not change.
    const std::string name = "عبد الرحمن بن عوف ";
    timeWrites(state, [&](qv::prefs::Store& store, int i) {
        return store.setString("KeN", name + std::to_string(i));
    });
}
BENCHMARK(BM_PrefsWriteString)->Iterations(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsReadInt(benchmark::State& state) {
    ScratchFolder folder;
    qv::prefs::Store store;
    if (!openStore(state, folder, store)) return;
    for (int n = 0; n < 6; ++n) store.setInt("KSccc" + std::to_string(n), n % 4);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("KSccc5", 0));
}
BENCHMARK(BM_PrefsReadInt)->Unit(benchmark::kMicrosecond);

}  // namespace
