// The program's command line: what to run (headless, a scenario, N frames), where the data
// folder is, and the frame time of the simulated clock. Leans on the standard library only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qv::program {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::string> scenario;
    std::optional<std::string> dataDir;
    float frameTime = 1.0f / 60.0f;
    std::optional<std::int64_t> frames;
    bool debugLog = false;  // --log-level debug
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
