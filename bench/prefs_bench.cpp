// Preference store timings on the real disk: one committed int write (the goal is a p99 of
// at most 500 us), a string write, and a read; and the frames of the real app while another
// process holds the store for 10 s and the user changes five settings (the goal is no frame
// over 16 ms). Writes are timed one by one and their p50 / p99 / max reported as counters,
// since the benchmark's own figure is a mean and a slow tail is what a frame would feel. The
// scratch folder is never on tmpfs, where fsync is free and the figures would lie: set
// QV_BENCH_DIR to pick the disk.
#include <benchmark/benchmark.h>

#include "app/common/GameConstant.h"
#include "app/common/UIMainMenueReferene.h"
#include "engine/core/log.h"
#include "engine/prefs/store.h"
#include "engine/scenario/harness.h"
#include "src/main/app_boot.h"

#include <sqlite3.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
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

// Nearest-rank percentile of the sorted samples, in their own unit.
double percentile(const std::vector<double>& sorted, double p) {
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
    for (int w = 0; w < 300; ++w) write(store, -1 - w) && store.flush();
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(state.max_iterations));
    int i = 0;
    for (auto _ : state) {
        // Until it is on disk: the writer thread's cost, which the frame no longer waits for.
        const auto start = std::chrono::steady_clock::now();
        const bool ok = write(store, i++) && store.flush();
        const auto end = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("a write failed");
            break;
        }
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(samples.begin(), samples.end());
    state.counters["p50_us"] = percentile(samples, 50);
    state.counters["p99_us"] = percentile(samples, 99);
    state.counters["max_us"] = samples.empty() ? 0 : samples.back();
}

void BM_PrefsWriteIntCommitted(benchmark::State& state) {
    timeWrites(state, [](qv::prefs::Store& store, int i) { return store.setInt("GL", i); });
}
BENCHMARK(BM_PrefsWriteIntCommitted)->Iterations(20000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsWriteIntManyKeys(benchmark::State& state) {
    // The stars and deleted-recording flags: many keys, each written now and then.
    timeWrites(state,
               [](qv::prefs::Store& store, int i) { return store.setInt("ADDFGHG" + std::to_string(i % 200), i); });
}
BENCHMARK(BM_PrefsWriteIntManyKeys)->Iterations(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsWriteString(benchmark::State& state) {
    // A changed value each time: SQLite skips writing a row that did not change.
    const std::string name = "عبد الرحمن بن عوف ";
    timeWrites(state, [&](qv::prefs::Store& store, int i) { return store.setString("KeN", name + std::to_string(i)); });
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

// The other process: waits for the word, takes the store's write lock, says so, holds it for
// `seconds`, lets go and ends. Forked before the app opens the store, so that it shares none
// of SQLite's state of that file; it never returns into the benchmark.
[[noreturn]] void holdStore(const std::string& path, int goFd, int lockedFd, int seconds) {
    char word = 0;
    if (::read(goFd, &word, 1) != 1) ::_exit(1);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) ::_exit(2);
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO prefs VALUES('held', 1);", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        ::_exit(3);
    if (::write(lockedFd, "l", 1) != 1) ::_exit(4);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(0);
}

// The app as the program boots it, headless on the simulated clock, its frames timed on the real
// one and paced at 60 a second as on a screen. Another process holds the store for 10 s; in
// that time the user, with a second between steps, turns the three settings of the settings
// panel over and closes it (which saves them), then changes the app's language and types his
// name in the profile. A user's step and the frame it lands in are timed as one.
void BM_FramesWhileAnotherProcessHoldsTheStore(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kHeldSeconds = 10;
    qv::log::setEchoToStderr(false);
    ScratchFolder folder;
    int go[2], locked[2];
    if (folder.path().empty() || ::pipe(go) != 0 || ::pipe(locked) != 0) {
        state.SkipWithError("no scratch folder or pipe");
        return;
    }
    const std::string path = folder.path() + "/" + qv::prefs::kStoreFileName;
    const pid_t holder = ::fork();
    if (holder == 0) holdStore(path, go[0], locked[1], kHeldSeconds);

    std::vector<double> frameMs;
    double savedAfterRelease = -1;
    bool allOnDisk = false;
    for (auto _ : state) {
        qv::program::Options options;
        options.headless = true;
        options.dataDir = folder.path();
        qv::program::App app(options);
        std::string error;
        if (!app.boot(error) || !qv::prefs::global().setInt(qv::app::GameConstant::GameLunched, 3) ||
            !qv::prefs::global().flush() || !app.loadStartScene(error)) {
            state.SkipWithError(("the app does not start: " + error).c_str());
            break;
        }
        qv::scenario::Harness h(app.world(), options.frameTime);
        for (int k = 0; k < 600 && !qv::app::UIMainMenueReferene::instance; ++k) app.frame();
        for (int k = 0; k < 5; ++k) app.frame();

        char word = 0;
        if (::write(go[1], "g", 1) != 1 || ::read(locked[0], &word, 1) != 1) {
            state.SkipWithError("the other process did not take the store");
            break;
        }
        const auto heldFrom = Clock::now();
        const std::vector<std::pair<double, std::function<bool()>>> steps = {
            {0.5, [&] { return bool(h.click("/MainCanvas/MainMenuePanel/settingButton")); }},
            {1.5, [&] { return bool(h.click("SettingPanel.guideVoiceButton")); }},
            {2.5, [&] { return bool(h.click("SettingPanel.instructionsButton")); }},
            {3.5, [&] { return bool(h.click("SettingPanel.ambientSoundButton")); }},
            {4.5, [&] { return bool(h.click("SettingPanel.backButton")); }},
            {5.5, [&] { return bool(h.click("/MainCanvas/MainMenuePanel/profileButton")); }},
            {6.5, [&] { return bool(h.click("ProfilePanel.appLanguageSwitcher.NextButton")); }},
            {7.5, [&] { return bool(h.type("ProfilePanel.nameInputField", "Aminah")); }},
        };
        std::size_t next = 0;
        bool stepsOk = true;
        std::optional<Clock::time_point> releasedAt;
        for (auto frameStart = Clock::now();; frameStart += std::chrono::microseconds(16667)) {
            std::this_thread::sleep_until(frameStart);
            const double since = std::chrono::duration<double>(Clock::now() - heldFrom).count();
            const auto start = Clock::now();
            if (next < steps.size() && since >= steps[next].first) stepsOk = steps[next++].second() && stepsOk;
            app.frame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            if (!releasedAt && since >= kHeldSeconds) {
                int status = 0;
                if (::waitpid(holder, &status, WNOHANG) == holder) releasedAt = Clock::now();
            }
            const qv::prefs::SaveStatus s = qv::prefs::global().status();
            if (releasedAt && s.saved == s.taken) {
                savedAfterRelease = std::chrono::duration<double>(Clock::now() - *releasedAt).count();
                break;
            }
            if (since > kHeldSeconds + 10) break;
        }
        if (!stepsOk) state.SkipWithError("a user's step failed");
        // The app closes the store as it goes; then it is read as the next start would.
    }
    int status = 0;
    ::waitpid(holder, &status, 0);
    qv::log::setFile("");
    {
        qv::prefs::Store next;
        next.open(folder.path());
        allOnDisk = next.getInt("GV", 1) == 0 && next.getInt("In", 1) == 0 && next.getInt("AS", 1) == 0 &&
                    next.getInt("L", 0) == 1 && next.getString("KeN") == "Aminah" && next.getInt("held", 0) == 1;
    }
    qv::prefs::global().openInMemory();
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["longest_frame_ms"] = frameMs.empty() ? 0 : frameMs.back();
    state.counters["p99_frame_ms"] = percentile(frameMs, 99);
    state.counters["saved_s_after_release"] = savedAfterRelease;
    state.counters["all_on_disk"] = allOnDisk ? 1 : 0;
}
BENCHMARK(BM_FramesWhileAnotherProcessHoldsTheStore)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
