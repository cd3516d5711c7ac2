// Reading scenario files: one table of verbs, one small reader per verb.
#include "engine/scenario/script.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/input/input.h"
#include "engine/scenario/compare.h"
#include "engine/scenario/ref_path.h"
#include "engine/text/utf8.h"

namespace qv::scenario {
namespace {

// Scenario files are short; a bigger file is a mistake (a binary, a log passed by accident).
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

using Args = std::vector<Token>;
using Reader = std::function<bool(const Args& args, Command& c, std::string& why)>;

// Readers with optional arguments also call this with a number they know doesn't match, just to
// get the message. Surplus tokens are quoted from position `n` on.
bool count(const Args& a, std::size_t n, const char* form, std::string& why) {
    if (a.size() == n) return true;
    why = std::string("expected ") + form;
    if (a.size() > n) why += ", found more: " + joinTokens(a, n);
    return false;
}

// A key, an axis, a preference key or a file: one word, or a quoted text.
std::string nameOf(const Token& t) {
    return isQuotedString(t.raw) ? unquote(t.raw) : t.raw;
}

// The parse only proves that the text is a REF. The command keeps the text as written, and it's
// parsed again when it is looked up.
bool ref(const Token& t, std::string& out, std::string& why) {
    RefPath p;
    if (!parseRef(t.raw, p, why)) return false;
    out = t.raw;
    return true;
}

// A time in seconds, within what one verb may run (kMaxWaitSeconds).
bool duration(const Token& t, const char* what, double& out, std::string& why, bool positive = false) {
    // Zero passes for waits and axis times but not with `positive`, which timeouts and the walk-to
    // limit use. On failure `out` may already hold the refused number, which does no harm because
    // parseScript drops the command.
    if (!parseNumber(t.raw, out) || out < 0 || (positive && out == 0) || out > kMaxWaitSeconds) {
        why = std::string(what) + " must be a number of seconds " + (positive ? "above 0 and up" : "from 0") + " to " +
              Value::number(kMaxWaitSeconds).toString() + " (a day of game time), not '" + t.raw + "'";
        return false;
    }
    return true;
}

bool op(const Token& t, std::string& out, std::string& why) {
    if (!opFromText(t.raw)) {
        why = "'" + t.raw + "' is not a comparison (== != < <= > >=)";
        return false;
    }
    out = t.raw;
    return true;
}

// Stricter than nameOf, which also takes a bare word: expect-log hello is refused and expect-log
// "hello" is read.
bool quotedText(const Token& t, std::string& out, std::string& why) {
    if (!isQuotedString(t.raw)) {
        why = "the text must be in double quotes, not " + t.raw;
        return false;
    }
    out = unquote(t.raw);
    return true;
}

// REF OP VALUE, with the value as one token or three numbers, and an optional timeout.
bool comparison(const Args& a, Command& c, bool timeout, std::string& why) {
    const char* form = timeout ? "REF OP VALUE [TIMEOUT_SECONDS]" : "REF OP VALUE";
    if (a.size() < 3) return count(a, 3, form, why);
    if (!ref(a[0], c.ref, why) || !op(a[1], c.op, why)) return false;
    Args value(a.begin() + 2, a.end());
    // A value is one token or three, so two or four tokens mean that the last one is the timeout.
    // In "A.x == 1 5" the value is 1 and the timeout 5; in "A.position == 1 2 3 5" the vector is 1
    // 2 3 and the timeout 5. Three tokens are a vector without a timeout.
    if (timeout && (value.size() == 2 || value.size() == 4)) {
        if (!duration(value.back(), "the timeout", c.seconds, why, true)) return false;
        value.pop_back();
    }
    Literal l;
    if (!parseValue(value, l, why)) return false;
    c.values = {l};
    return true;
}

bool frames(const Args& a, Command& c, std::string& why) {
    if (!count(a, 1, "frames N", why)) return false;
    if (!parseInteger(a[0].raw, c.count) || c.count < 0 || c.count > kMaxFrames)
        return why = "N must be a whole number from 0 to " + std::to_string(kMaxFrames) + ", not '" + a[0].raw + "'",
               false;
    return true;
}

bool key(const Args& a, Command& c, std::string& why) {
    if (!count(a, 1, "key NAME", why)) return false;
    // The key found is thrown away; the lookup is there so that a wrong name fails when the script
    // is read and not in the middle of a run.
    Key k;
    c.name = nameOf(a[0]);
    if (!keyFromName(c.name, k)) return why = "no key is named '" + c.name + "'", false;
    return true;
}

bool type(const Args& a, Command& c, std::string& why) {
    if (!count(a, 2, "type REF TEXT", why) || !ref(a[0], c.ref, why)) return false;
    c.text = nameOf(a[1]);
    return true;
}

bool axis(const Args& a, Command& c, std::string& why) {
    if (!count(a, 3, "axis NAME VALUE SECONDS", why)) return false;
    c.name = nameOf(a[0]);
    // Held as a float by the input.
    constexpr double kMost = std::numeric_limits<float>::max();
    // Runner::execute casts this number to float, and a double beyond the float range has no
    // defined result in that cast.
    if (!parseNumber(a[1].raw, c.number) || std::fabs(c.number) > kMost)
        return why = "the axis value must be a number from " + Value::number(-kMost).toString() + " to " +
                     Value::number(kMost).toString() + ", not '" + a[1].raw + "'",
               false;
    return duration(a[2], "the time", c.seconds, why);
}

bool walkTo(const Args& a, Command& c, std::string& why) {
    // Asks for 2 when too few are given and for 3 when too many, so that with four tokens only the
    // fourth is reported as surplus.
    if (a.size() < 2 || a.size() > 3) return count(a, a.size() < 2 ? 2 : 3, "walk-to X Z [SECONDS]", why);
    double x = 0, z = 0;
    if (!parseNumber(a[0].raw, x) || !parseNumber(a[1].raw, z))
        return why = "X and Z must be numbers, not '" + a[0].raw + "' '" + a[1].raw + "'", false;
    // The height is a filler: Runner::execute passes on only x and z.
    c.position = Vec3(float(x), 0, float(z));
    return a.size() < 3 || duration(a[2], "the time", c.seconds, why, true);
}

bool walkAround(const Args& a, Command& c, std::string& why) {
    if (a.empty() || a.size() > 2) return count(a, a.empty() ? 1 : 2, "walk-around LAPS [cw|ccw]", why);
    // How long so many laps may take is known only once the walker's pace is: the harness says.
    if (!parseNumber(a[0].raw, c.number) || c.number <= 0)
        return why = "the number of laps must be a number above 0, not '" + a[0].raw + "'", false;
    if (a.size() == 2) {
        if (a[1].raw != "cw" && a[1].raw != "ccw")
            return why = "the way round is cw (clockwise) or ccw (counter-clockwise), not '" + a[1].raw + "'", false;
        // Without the second word `clockwise` keeps the default of Command.
        c.clockwise = a[1].raw == "cw";
    }
    return true;
}

bool call(const Args& a, Command& c, std::string& why) {
    if (a.empty()) return count(a, 1, "call REF.Method [ARG ...]", why);
    RefPath p;
    if (!parseRef(a[0].raw, p, why)) return false;
    // The last step is the method's name, so it must be a member. "A" has no steps and "A.b[2]"
    // ends in an index, so both are refused, while "A.b[2].Run" passes.
    if (p.steps.empty() || p.steps.back().kind != RefStep::Kind::Member)
        return why = a[0].raw + " names no operation; write REF.Method", false;
    c.ref = a[0].raw;
    for (std::size_t k = 1; k < a.size(); ++k) {
        Literal l;
        // Here each token is one argument, unlike in `set`, where the remaining tokens together
        // make one value.
        if (!parseLiteral(a[k], l, why)) return false;
        c.values.push_back(l);
    }
    return true;
}

bool set(const Args& a, Command& c, std::string& why) {
    if (a.size() < 2) return count(a, 2, "set REF VALUE", why);
    if (!ref(a[0], c.ref, why)) return false;
    Literal l;
    // The tokens after the REF form a single literal, so "set A.position 1 2 3" stores one value
    // and not three.
    if (!parseValue(Args(a.begin() + 1, a.end()), l, why)) return false;
    c.values = {l};
    return true;
}

bool place(const Args& a, Command& c, std::string& why) {
    if (!count(a, 4, "place REF X Y Z", why) || !ref(a[0], c.ref, why)) return false;
    double xyz[3];
    // a[0] is the REF, so the coordinates are a[1] to a[3].
    for (int k = 0; k < 3; ++k)
        if (!parseNumber(a[k + 1].raw, xyz[k])) return why = "X Y Z must be numbers, not '" + a[k + 1].raw + "'", false;
    c.position = Vec3(xyz[0], xyz[1], xyz[2]);
    return true;
}

// The kind of literal stored must match `prefType`, because Runner::execute picks the integer, the
// number or the text of the value by it.
bool prefSet(const Args& a, Command& c, std::string& why) {
    if (!count(a, 3, "pref-set KEY int|float|string VALUE", why)) return false;
    c.name = nameOf(a[0]);
    const std::string& kind = a[1].raw;
    std::int64_t i = 0;
    double d = 0;
    if (kind == "int") {
        // The limits are those of a 32-bit int, which Runner::execute casts to: 2147483647 is
        // read, 2147483648 is refused.
        if (!parseInteger(a[2].raw, i) || i < INT32_MIN || i > INT32_MAX)
            return why = "an int preference needs a whole number, not " + a[2].raw, false;
        c.prefType = PrefType::Int;
        c.values = {Literal(i)};
    } else if (kind == "float") {
        if (!parseNumber(a[2].raw, d)) return why = "a float preference needs a number, not " + a[2].raw, false;
        c.prefType = PrefType::Float;
        c.values = {Literal(d)};
    } else if (kind == "string") {
        // The quotes are required even for one word, so 5 is refused as a string and "5" is read.
        if (!isQuotedString(a[2].raw))
            return why = "a string preference needs a text in double quotes, not " + a[2].raw, false;
        c.prefType = PrefType::String;
        c.values = {Literal(unquote(a[2].raw))};
    } else {
        return why = "the kind of a preference is int, float or string, not '" + kind + "'", false;
    }
    return true;
}

bool expectPref(const Args& a, Command& c, std::string& why) {
    // `op` stays empty, which tells Runner::execute to expect that the key is missing. With three
    // tokens the word has no special meaning, and the second must be a comparison.
    if (a.size() == 2 && a[1].raw == "absent") {
        c.name = nameOf(a[0]);
        return true;
    }
    if (!count(a, 3, "expect-pref KEY OP VALUE or expect-pref KEY absent", why)) return false;
    c.name = nameOf(a[0]);
    Literal l;
    if (!op(a[1], c.op, why) || !parseLiteral(a[2], l, why)) return false;
    c.values = {l};
    return true;
}

bool filePath(const Token& t, std::string& out, std::string& why) {
    out = nameOf(t);
    return isDataRelativePath(out, why);
}

bool expectFile(const Args& a, Command& c, std::string& why) {
    const char* form = "expect-file PATH exists|absent|size N";
    if (a.size() < 2) return count(a, 2, form, why);
    if (!filePath(a[0], c.name, why)) return false;
    const std::string& check = a[1].raw;
    if (check == "exists" || check == "absent") {
        c.fileCheck = check == "exists" ? FileCheck::Exists : FileCheck::Absent;
        // Refuses anything after exists or absent, so "exists 10" is an error and the number isn't
        // silently dropped.
        return count(a, 2, form, why);
    }
    if (check != "size") return why = "'" + check + "' is not exists, absent or size N", false;
    if (!count(a, 3, form, why)) return false;
    // `count` holds bytes here, while for the verb frames it holds a number of frames.
    if (!parseInteger(a[2].raw, c.count) || c.count < 0)
        return why = "the size must be a whole number of bytes, not " + a[2].raw, false;
    c.fileCheck = FileCheck::Size;
    return true;
}

// `read` gets the tokens after the verb and fills in the command. It returns false with `why` when
// they don't fit, and parseScript puts the file, line and verb in front.
struct VerbEntry {
    const char* name;
    Verb verb;
    Reader read;
};

// Built on the first call and kept for the life of the program, so pointers to its entries stay
// valid. A new verb needs a row here and a case in Runner::execute; without the case it would be
// read but fail as an unknown command.
const std::vector<VerbEntry>& verbs() {
    static const std::vector<VerbEntry> table = {
        {"frames", Verb::Frames, frames},
        {"wait", Verb::Wait,
         [](const Args& a, Command& c, std::string& why) {
             return count(a, 1, "wait SECONDS", why) && duration(a[0], "the time", c.number, why);
         }},
        {"wait-until", Verb::WaitUntil,
         [](const Args& a, Command& c, std::string& why) { return comparison(a, c, true, why); }},
        {"click", Verb::Click,
         [](const Args& a, Command& c, std::string& why) {
             return count(a, 1, "click REF", why) && ref(a[0], c.ref, why);
         }},
        {"key", Verb::Key, key},
        {"type", Verb::Type, type},
        {"axis", Verb::Axis, axis},
        {"walk-to", Verb::WalkTo, walkTo},
        {"walk-around", Verb::WalkAround, walkAround},
        {"call", Verb::Call, call},
        {"set", Verb::Set, set},
        {"place", Verb::Place, place},
        {"pref-set", Verb::PrefSet, prefSet},
        {"pref-delete", Verb::PrefDelete,
         [](const Args& a, Command& c, std::string& why) {
             if (!count(a, 1, "pref-delete KEY", why)) return false;
             c.name = nameOf(a[0]);
             return true;
         }},
        {"expect", Verb::Expect,
         [](const Args& a, Command& c, std::string& why) { return comparison(a, c, false, why); }},
        {"expect-pref", Verb::ExpectPref, expectPref},
        {"expect-log", Verb::ExpectLog,
         [](const Args& a, Command& c, std::string& why) {
             return count(a, 1, "expect-log \"TEXT\"", why) && quotedText(a[0], c.text, why);
         }},
        {"expect-no-log", Verb::ExpectNoLog,
         [](const Args& a, Command& c, std::string& why) {
             return count(a, 1, "expect-no-log \"TEXT\"", why) && quotedText(a[0], c.text, why);
         }},
        {"expect-file", Verb::ExpectFile, expectFile},
        {"push", Verb::Push,
         [](const Args& a, Command& c, std::string& why) {
             if (a.empty() || a.size() > 2) return count(a, 1, "push SENDER [TEXT]", why);
             c.name = nameOf(a[0]);
             // A quoted empty text is a token like others, so the count alone doesn't rule out an
             // empty sender.
             if (c.name.empty()) return why = "the sender is empty", false;
             if (a.size() == 2) c.text = nameOf(a[1]);
             return true;
         }},
        {"screenshot", Verb::Screenshot,
         [](const Args& a, Command& c, std::string& why) {
             if (!count(a, 1, "screenshot FILE.png", why) || !filePath(a[0], c.name, why)) return false;
             // The comparison is exact about case, so "shot.PNG" is refused.
             if (!c.name.ends_with(".png")) return why = "a screenshot is a .png file, not " + c.name, false;
             return true;
         }},
        {"record", Verb::Record,
         [](const Args& a, Command& c, std::string& why) {
             // The checks run from left to right and stop at the first failure, so `why` tells of
             // the first thing wrong.
             return count(a, 2, "record FILE SECONDS", why) && filePath(a[0], c.name, why) &&
                    duration(a[1], "the time", c.number, why);
         }},
    };
    return table;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Well-formed UTF-8 without control characters other than tab and the CR of a CRLF line end.
bool isTextLine(std::string_view line, std::string& why) {
    if (!text::isValidUtf8(line)) return why = "the line is not UTF-8 text", false;
    for (const char ch : line) {
        // Plain char may be signed. Without the cast the bytes of non-ASCII letters, 0x80 and up,
        // could be negative and be taken for control characters.
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) {
            // The text is "U+" and four hex digits, as in U+001B; with the terminating zero that
            // is 7 bytes.
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", c);
            return why = std::string("the line holds the control character ") + code, false;
        }
    }
    return true;
}

std::string verbList() {
    std::string s;
    for (const VerbEntry& v : verbs()) s += (s.empty() ? "" : ", ") + std::string(v.name);
    return s;
}

}  // namespace

const char* verbName(Verb verb) {
    for (const VerbEntry& v : verbs())
        if (v.verb == verb) return v.name;
    // Reached only for a verb that has no row in the table.
    return "?";
}

// Judges the text alone and doesn't touch the disk: no empty path, no leading slash, no NUL and no
// part that is exactly "..".
bool isDataRelativePath(std::string_view path, std::string& why) {
    if (path.empty()) return why = "the file path is empty", false;
    if (path.front() == '/')
        return why = "the file path " + std::string(path) + " must be relative to the data folder", false;
    // File functions that take a C string stop at a NUL and would see a shorter path than the one
    // checked here.
    if (path.find('\0') != std::string_view::npos) return why = "the file path holds a NUL byte", false;
    std::size_t start = 0;
    // Compares whole parts between slashes: "a/../b" gives "a" and then "..", which is refused,
    // while "a..b" is one part and passes. After a trailing slash the last part is empty and ends
    // the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..")
            return why = "the file path " + std::string(path) + " may not leave the data folder (..)", false;
        start = end + 1;
    }
    return true;
}

// Replaces `out` and appends to `errors`. On false `out` may still hold the lines that were read
// well, so the result must be tested before the script is played.
bool parseScript(std::string_view text, const std::string& fileName, Script& out, std::vector<std::string>& errors) {
    out = Script{fileName, {}};
    const std::size_t before = errors.size();
    // Some editors begin a UTF-8 file with a byte-order mark, and the data reader skips it too.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int lineNo = 0;
    std::size_t at = 0;
    // With <= the text after the last newline is read as a line too. If the file ends in a newline
    // that line is empty, has no tokens and is passed over.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        auto report = [&](const std::string& why) {
            errors.push_back(fileName + ":" + std::to_string(lineNo) + ": " + why);
        };
        std::vector<Token> tokens;
        std::string why;
        // A binary (an image, an archive) passed by mistake: one line says so, and none of its
        // bytes go to the terminal.
        if (!isTextLine(line, why)) {
            report(why + "; is it a scenario file? The rest of it is not read");
            return false;
        }
        if (!splitTokens(line, tokens, why)) {
            report(why);
            // Goes on to the next line, so one reading reports the mistakes of many lines
            // together.
            continue;
        }
        if (tokens.empty()) continue;
        const VerbEntry* entry = nullptr;
        // The loop doesn't stop at a match, so with two rows of the same name the later one would
        // win.
        for (const VerbEntry& v : verbs())
            if (tokens[0].raw == v.name) entry = &v;
        if (!entry) {
            report("unknown command '" + tokens[0].raw + "' (the commands are " + verbList() + ")");
            continue;
        }
        Command c;
        c.verb = entry->verb;
        c.line = lineNo;
        // Rebuilt from the tokens; the runner quotes it when the command fails.
        c.source = joinTokens(tokens);
        if (!entry->read(Args(tokens.begin() + 1, tokens.end()), c, why)) {
            report(std::string(entry->name) + ": " + why);
            continue;
        }
        // Only commands read in full get here, in file order, which is the order in which they are
        // played.
        out.commands.push_back(std::move(c));
    }
    return errors.size() == before;
}

bool loadScript(const std::string& path, Script& out, std::vector<std::string>& errors) {
    std::error_code ec;
    // With an error code the call doesn't throw. If the file system can't answer, the result is
    // false and the file is reported as not there.
    if (!std::filesystem::exists(path, ec)) {
        errors.push_back(path + ": there is no such scenario file");
        return false;
    }
    // A folder exists as well, and on some systems it can even be opened as a stream, failing only
    // when read.
    if (!std::filesystem::is_regular_file(path, ec)) {
        errors.push_back(path + ": the scenario is not a plain file");
        return false;
    }
    // Binary mode leaves line ends as they are in the file, so the size counted below is the size
    // on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot open the scenario file");
        return false;
    }
    std::ostringstream buf;
    char chunk[65536];
    std::size_t total = 0;
    // The last read usually comes up short and makes the stream false though bytes have arrived,
    // so gcount() is tested too. A file of 70000 bytes comes as 65536, then 4464, then 0, which
    // ends the loop. Without the second test the 4464 would be lost.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        total += static_cast<std::size_t>(in.gcount());
        // Tested before the chunk is stored, so no more than the limit is ever held in memory. A
        // file of exactly 4194304 bytes is still read.
        if (total > kMaxScriptBytes) {
            errors.push_back(path + ": the scenario file is larger than 4 MiB; is it the right file?");
            return false;
        }
        buf.write(chunk, in.gcount());
    }
    // Reaching the end sets only the eof and fail bits, so bad() singles out a real read error.
    if (in.bad()) {
        errors.push_back(path + ": cannot read the scenario file");
        return false;
    }
    // The path serves as the file name in messages, including those the runner makes later from
    // Script::file.
    return parseScript(buf.str(), path, out, errors);
}

}  // namespace qv::scenario
