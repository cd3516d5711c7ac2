// Command-line parsing: "--name value" and "--name=value" forms.
#include "src/main/options.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/scene/crowd/crowd_root.h"

namespace qv::program {
namespace {

// The longest frame a simulated clock may take: a longer step would skip physics and triggers
// that a real frame rate would see.
constexpr double kMaxFrameTime = 1.0;

// strtod stops at the first character it cannot use, so the end check refuses "0.5s". An empty
// string would pass that check and is refused by itself; "inf", "nan" and overflowing values such
// as "1e999" fail isfinite.
bool toNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Only digits pass, so signs, spaces and fractions are refused. Twelve digits at most, leading
// zeros included, keep the value at or below 999999999999, which strtoll cannot overflow. On
// failure `out` is left alone.
bool toCount(const std::string& s, std::int64_t& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 12) return false;
    out = std::strtoll(s.c_str(), nullptr, 10);
    return true;
}

// The largest crowd (the crowd component's own bound).
constexpr std::int64_t kMostCrowd = CrowdRoot::kMostAgents;

// The highest rate a device may claim (the audio clips' limit).
constexpr int kMaxMicRate = 384000;

// The bound is checked on the 64-bit value, before the cast to int could cut it. Zero passes.
bool toRate(const std::string& s, int& out) {
    std::int64_t n = 0;
    if (!toCount(s, n) || n > kMaxMicRate) return false;
    out = static_cast<int>(n);
    return true;
}

// "FILE.wav" or "FILE.wav:MIN:MAX"; a file name may hold ':' itself, so the bounds are taken
// from the end only when both are numbers.
bool toMicFile(const std::string& value, MicOption& out, std::string& error) {
    // The whole value is the file name until two valid bounds are found at its end.
    out = MicOption{MicOption::Kind::File, value, std::nullopt, std::nullopt};
    // The last two colons are sought from the right: in "a.wav:8000:48000" `second` is 10 and
    // `first` is 5. A colon at position 0 has nothing before it, and `second - 1` would wrap round
    // and search the whole string again, hence the test for 0.
    const auto second = value.rfind(':');
    const auto first = second == std::string::npos || second == 0 ? std::string::npos : value.rfind(':', second - 1);
    if (first != std::string::npos) {
        int min = 0, max = 0;
        // When either part is not a rate, the value stays a file name in full: "take:2:b.wav" is
        // one name, and so is "a.wav:8000:400000", whose last number is above kMaxMicRate. Two
        // valid rates in the wrong order are an error instead; equal ones are allowed.
        if (toRate(value.substr(first + 1, second - first - 1), min) && toRate(value.substr(second + 1), max)) {
            if (min > max) {
                error = "--mic-file needs MIN at most MAX, not " + std::to_string(min) + ":" + std::to_string(max);
                return false;
            }
            out.file = value.substr(0, first);
            out.min = min;
            out.max = max;
        }
    }
    // Reached with an empty name by an empty value and by bounds alone, such as ":8000:48000".
    if (out.file.empty()) {
        error = "--mic-file needs a sound file";
        return false;
    }
    return true;
}

}  // namespace

// Starts from default options, so nothing set in `out` earlier survives, and stops at the first
// bad argument with `error` set; `out` may then hold the options read before it. A repeated option
// overwrites the earlier one, except for the microphone's.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options{};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        // The split is at the first '=', so "--data-dir=a=b" gives the value "a=b". Arguments
        // without the leading "--" are not split.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // Gives `value` from either form; the separate form moves `i` on, so the loop does not
        // read the value as an option. "--frames=" counts as having a value, an empty one, which
        // the option's own check then refuses.
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        if (arg == "--headless" || arg == "--help" || arg == "-h") {
            // A flag is on by being present, so "--headless=0" is refused rather than read as on.
            if (hasValue) {
                error = arg + " takes no value";
                return false;
            }
            (arg == "--headless" ? out.headless : out.help) = true;
        } else if (arg == "--scenario" || arg == "--data-dir") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = arg + " needs a non-empty value";
                return false;
            }
            (arg == "--scenario" ? out.scenario : out.dataDir) = value;
        } else if (arg == "--frame-time") {
            double d = 0;
            if (!takeValue()) return false;
            // The range is tested on the double, before it is narrowed to float. Zero is refused
            // and exactly 1 is accepted.
            if (!toNumber(value, d) || d <= 0 || d > kMaxFrameTime) {
                error = "--frame-time needs a number of seconds above 0 and at most 1, not '" + value + "'";
                return false;
            }
            out.frameTime = static_cast<float>(d);
        } else if (arg == "--frames") {
            std::int64_t n = 0;
            if (!takeValue()) return false;
            if (!toCount(value, n)) {
                error = "--frames needs a whole number of frames, not '" + value + "'";
                return false;
            }
            out.frames = n;
        } else if (arg == "--crowd") {
            std::int64_t n = 0;
            if (!takeValue()) return false;
            // 0 is a real choice and differs from leaving the option out: App::boot then sets the
            // run's crowd to 0 instead of turning to the settings file.
            if (!toCount(value, n) || n > kMostCrowd) {
                error = "--crowd needs a whole number of pilgrims from 0 to " + std::to_string(kMostCrowd) + ", not '" +
                        value + "'";
                return false;
            }
            out.crowd = int(n);
        } else if (arg == "--log-level") {
            if (!takeValue()) return false;
            if (value != "debug" && value != "info") {
                error = "--log-level is 'info' or 'debug', not '" + value + "'";
                return false;
            }
            out.debugLog = value == "debug";
        } else if (arg == "--mic" || arg == "--mic-file") {
            if (!takeValue()) return false;
            // Both options fill the same field, so any second one is refused, "--mic none
            // --mic-file a.wav" as well as "--mic" twice. Left unset, the field makes App::boot
            // use defaultMic.
            if (out.mic) {
                error = "--mic and --mic-file are given more than once; choose one input device";
                return false;
            }
            MicOption mic;
            // The choice is built in a local and stored only once it is valid, so a refused value
            // leaves out.mic unset.
            if (arg == "--mic-file") {
                if (!toMicFile(value, mic, error)) return false;
            } else if (value == "none" || value == "sdl") {
                mic.kind = value == "none" ? MicOption::Kind::None : MicOption::Kind::Sdl;
            } else {
                error = "--mic needs 'none' or 'sdl', not '" + value + "'";
                return false;
            }
            out.mic = mic;
        } else {
            // Quotes argv[i] rather than `arg`, which has lost its "=value" part by now. Plain
            // words that are no option's value end up here too.
            error = "unknown option '" + std::string(argv[i]) + "'";
            return false;
        }
    }
    // Tested after the loop, so the order of the two options on the command line does not matter.
    if (out.scenario && out.frames) {
        error = "--scenario and --frames do not go together: a scenario says itself how many frames it runs";
        return false;
    }
    return true;
}

// The limits and defaults in this text are written by hand, so a change to an option in
// parseOptions, or to the choices in App::boot and defaultMic, has to be repeated here.
std::string usage() {
    return "Usage: qorvath [options]\n"
           "\n"
           "  --headless            run without a window or sound, on a simulated clock\n"
           "  --scenario FILE       play a scenario file from the start scene, then exit; on the\n"
           "                        simulated clock and silent, drawn (and screenshots saved)\n"
           "                        unless --headless\n"
           "  --data-dir DIR        the persistent data folder (default $XDG_DATA_HOME/qorvath,\n"
           "                        or ~/.local/share/qorvath)\n"
           "  --frame-time SECONDS  the simulated frame time (default 0.0166667, 1/60 s)\n"
           "  --frames N            run N frames, then exit\n"
           "  --log-level LEVEL     info (default) or debug, which adds the per-frame traces\n"
           "  --mic none|sdl        the input device: none (the default headless and in\n"
           "                        scenarios) or SDL's default device (the window's default)\n"
           "  --mic-file FILE.wav[:MIN:MAX]\n"
           "                        a sound file spoken into the input device from its first\n"
           "                        recording on, at the pace of the clock; the device reports\n"
           "                        MIN..MAX Hz (the file's own rate when not given)\n"
           "  --crowd N             N pilgrims walk in the Haram (0: none); default: the\n"
           "                        settings file's crowdSize in a window, none headless\n"
           "  --help                show this text\n"
           "\n"
           "Without --scenario or --frames the app runs until it quits; in a window on the real\n"
           "clock with sound. SDL_VIDEODRIVER=offscreen draws without a display.\n"
           "Exit status: 0 passed; 1 the app refused to start or an expectation failed;\n"
           "2 the command line or the scenario file is unusable, or no window can be shown.\n";
}

}  // namespace qv::program
