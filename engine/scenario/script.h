// A scenario file read into commands: one command per line, '#' starts a comment, blank lines
// are ignored. Reading checks every line's form (the verb, the number and kind of its
// arguments, the form of each REF) and reports each bad line as "file:line: what is wrong",
// before anything runs. What the REFs name is checked when they are used.
//
// The file is UTF-8 text (a leading byte-order mark is skipped); a line that is not, or that
// holds control characters, stops the reading there. Times are seconds from 0 to 86400, a day
// of game time (wait SECONDS, the TIMEOUT_SECONDS of wait-until, the SECONDS of axis and of
// walk-to), and frames N runs 0 to 10,000,000 frames: a longer run is refused as a slip of the
// pen (docs/scenarios.md).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/harness.h"
#include "engine/scenario/literal.h"

namespace qv::scenario {

enum class Verb {
    Frames,
    Wait,
    WaitUntil,
    Click,
    Key,
    Type,
    Axis,
    WalkTo,
    WalkAround,
    Call,
    Set,
    Place,
    PrefSet,
    PrefDelete,
    Expect,
    ExpectPref,
    ExpectLog,
    ExpectNoLog,
    ExpectFile,
    Screenshot,
    Record,
    Push,
};

// The verb as a scenario writes it ("wait-until").
const char* verbName(Verb verb);

enum class PrefType { Int, Float, String };

struct Command {
    Verb verb = Verb::Frames;
    int line = 0;
    std::string source;                    // the line as written, without its comment
    std::string ref;                       // REF; REF.Method for call
    std::string name;                      // key, axis, preference key, file path, push SENDER
    std::string op;                        // comparison; empty for "expect-pref KEY absent"
    std::vector<Literal> values;           // expected or written value; call arguments
    std::string text;                      // type TEXT, expect-log TEXT, push TEXT
    double number = 0;                     // wait and record SECONDS, axis VALUE, walk-around LAPS
    std::int64_t count = 0;                // frames N, expect-file size N
    double seconds = kDefaultWaitTimeout;  // wait-until and walk-to timeout, axis duration
    PrefType prefType = PrefType::Int;
    FileCheck fileCheck = FileCheck::Exists;
    Vec3 position{0, 0, 0};  // place; walk-to X Z as (X, 0, Z)
    bool clockwise = false;  // walk-around
};

struct Script {
    std::string file;  // as messages name it
    std::vector<Command> commands;
};

// Reads `text`; every bad line adds one message to `errors`. True when there were none.
bool parseScript(std::string_view text, const std::string& fileName, Script& out, std::vector<std::string>& errors);
// Reads the file at `path` (refusing what is not a readable, reasonably small text file).
bool loadScript(const std::string& path, Script& out, std::vector<std::string>& errors);

// A path inside the data folder: relative, not empty, no ".." part, no NUL.
bool isDataRelativePath(std::string_view path, std::string& why);

}  // namespace qv::scenario
