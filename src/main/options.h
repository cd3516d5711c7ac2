// The program's command line: what to run (headless, a scenario, N frames), where the data
// folder is, the frame time of the simulated clock, the microphone and the crowd's size. Leans on the standard
// library only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qv::program {

// The input device: SDL's (the window's default), none (the default of headless runs and
// scenarios), or a sound file spoken into a device that reports `min` and `max` Hz (the
// file's own rate for both when not given).
struct MicOption {
    enum class Kind { Sdl, None, File };
    Kind kind = Kind::None;
    std::string file;
    std::optional<int> min;
    std::optional<int> max;
};

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::string> scenario;
    std::optional<std::string> dataDir;
    float frameTime = 1.0f / 60.0f;
    std::optional<std::int64_t> frames;
    bool debugLog = false;  // --log-level debug
    // --mic or --mic-file; absent: the default of the run (see MicOption).
    std::optional<MicOption> mic;
    // --crowd N: the pilgrims walking in the Haram; absent: the settings file's size in a
    // window, none headless.
    std::optional<int> crowd;
};

// Reads argv[1..]; false with `error` (naming the option) on anything it does not understand.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

// The --help text.
std::string usage();

// Exit codes: the run passed; the app refused to start or a scenario expectation failed; the
// command line (or the scenario file) was unusable, or no window can be shown.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

}  // namespace qv::program
