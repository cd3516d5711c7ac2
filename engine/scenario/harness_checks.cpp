// The harness's verbs on what outlives a frame: the preference store, the log, the files in
// the data folder, and screenshots.
#include "engine/scenario/harness.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/files/data_folder.h"
#include "engine/prefs/store.h"
#include "engine/scenario/compare.h"
#include "engine/scenario/script.h"

namespace qv::scenario {
namespace {

// Carries out the verbs on preferences, the log, data files, pictures and push messages.
// Preference checks read through readPref(), where a null Value stands for an absent key. The two
// log checks share logMark_, which expectLog() moves and expectNoLog() only reads, so their order
// in a test matters. Paths must pass isDataRelativePath() before a file is looked at or a picture
// handler is called. Without a handler, a screenshot or recording is logged as skipped, while a
// push fails.
Result stored(bool ok, const std::string& key) {
    return ok ? Result::pass() : Result::fail("the store did not take the change to " + key);
}

}  // namespace

Value Harness::readPref(const std::string& key) const {
    const prefs::Store& s = store();
    // Must come first: an absent key would otherwise be read through the fallbacks below.
    if (!s.hasKey(key)) return Value::null();
    // The store reads a key of another type as the fallback: two different fallbacks agreeing
    // means the key really holds that type.
    if (const int a = s.getInt(key, 0); a == s.getInt(key, 1)) return Value::integer(a);
    // A key holding 0.5 gave 0 and then 1 as an int, so it gets here, where both reads give 0.5.
    // What fails both probes is read as a string.
    if (const float a = s.getFloat(key, 0.0f); a == s.getFloat(key, 1.0f)) return Value::number(a);
    return Value::string(s.getString(key));
}

Result Harness::prefSet(const std::string& key, int value) {
    return stored(store().setInt(key, value), key);
}
Result Harness::prefSet(const std::string& key, double value) {
    // Narrowed to single precision, so 0.1 reads back slightly off; expectPref still matches it,
    // as nearlyEqual allows far more than that rounding.
    return stored(store().setFloat(key, static_cast<float>(value)), key);
}
Result Harness::prefSet(const std::string& key, const std::string& value) {
    return stored(store().setString(key, value), key);
}
Result Harness::prefDelete(const std::string& key) {
    return stored(store().deleteKey(key), key);
}

Result Harness::expectPref(const std::string& key, std::string_view op, const Literal& value) {
    const std::optional<Op> o = opFromText(op);
    if (!o) return Result::fail("unknown comparison '" + std::string(op) + "'");
    const Value actual = readPref(key);
    // An absent key fails with every operator, != included; expectPrefAbsent is the check for
    // absence.
    if (actual.kind == ValueKind::Null) return Result::fail("found no " + key + " in the store");
    Comparison c = compareValues(actual, *o, value.value);
    if (!c.why.empty()) return Result::fail(c.why);
    return c.holds ? Result::pass() : Result::fail("found " + actual.toString());
}

Result Harness::expectPrefAbsent(const std::string& key) {
    const Value actual = readPref(key);
    if (actual.kind == ValueKind::Null) return Result::pass();
    return Result::fail("found " + actual.toString());
}

Result Harness::expectLog(const std::string& text) {
    const std::vector<log::Line> lines = log::linesSince(logMark_);
    // The mark moves before the search, so a failed check uses up the lines too. Of two calls in a
    // row, the second sees only lines written after the first, even if its text stood in the same
    // batch.
    logMark_ = log::lineCount();
    for (const log::Line& l : lines)
        if (l.text.find(text) != std::string::npos) return Result::pass();
    return Result::fail("no log line since the previous expect-log contains it (" + std::to_string(lines.size()) +
                        " lines written)");
}

// Leaves the mark where it is, so repeated calls search the same lines again, and a following
// expectLog still sees them.
Result Harness::expectNoLog(const std::string& text) {
    for (const log::Line& l : log::linesSince(logMark_))
        if (l.text.find(text) != std::string::npos) return Result::fail("found the line: " + l.text);
    return Result::pass();
}

Result Harness::expectFile(const std::string& path, FileCheck check, std::int64_t size) {
    std::string why;
    if (!isDataRelativePath(path, why)) return Result::fail(why);
    const std::string folder = dataFolder_.empty() ? files::dataFolder() : dataFolder_;
    if (folder.empty()) return Result::fail("there is no data folder to look in");
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path full = fs::path(folder) / path;
    // Does not follow a link at the end of the path: a link counts as found even if its target is
    // gone, and the size check refuses it as not a plain file.
    const fs::file_status st = fs::symlink_status(full, ec);
    const bool exists = fs::exists(st);
    switch (check) {
        case FileCheck::Exists:
            return exists ? Result::pass() : Result::fail("found no " + path);
        case FileCheck::Absent:
            return exists ? Result::fail("found " + path) : Result::pass();
        case FileCheck::Size: {
            if (!exists) return Result::fail("found no " + path);
            if (!fs::is_regular_file(st)) return Result::fail("found " + path + ", but it is not a plain file");
            const auto actual = static_cast<std::int64_t>(fs::file_size(full, ec));
            // Tested before the sizes are compared, because on an error file_size returns the
            // largest unsigned value, which becomes -1 in the cast.
            if (ec) return Result::fail("cannot read the size of " + path + ": " + ec.message());
            return actual == size ? Result::pass() : Result::fail("found " + std::to_string(actual) + " bytes");
        }
    }
    return Result::fail("unknown file check");
}

Result Harness::push(const std::string& sender, const std::string& text) {
    if (!push_) return Result::fail("this run has no push messaging to deliver the message through");
    return push_(sender, text);
}

Result Harness::screenshot(const std::string& file) {
    std::string why;
    if (!isDataRelativePath(file, why)) return Result::fail(why);
    if (screenshot_) return screenshot_(file);
    log::info("screenshot " + file + " skipped: this run does not draw");
    return Result::pass();
}

Result Harness::record(const std::string& file, double s) {
    std::string why;
    if (!isDataRelativePath(file, why)) return Result::fail(why);
    // Refused before `begin` is called, so a bad length never opens a file.
    if (why = runFault("a recording", s); !why.empty()) return Result::fail(why);
    const std::int64_t count = framesFor(s, frameTime_);
    if (!recorder_.begin) {
        log::info("record " + file + " skipped: this run does not draw");
        // The frames still run, so game time moves on as far as it would with a recorder.
        return frames(count);
    }
    // When opening fails, neither `frame` nor `end` is called.
    if (Result opened = recorder_.begin(file); !opened) return opened;
    Result r = Result::pass();
    // Each pass runs a frame and then appends its picture; the first failure ends the loop. If the
    // app quits at k = 3, frames 0 to 2 were recorded, so k is the count to report.
    for (std::int64_t k = 0; k < count && r; ++k) {
        if (!step())
            r = Result::fail("the app has quit; " + std::to_string(k) + " frames were recorded");
        else
            r = recorder_.frame();
    }
    // Reached however the loop ended, so an opened file is closed after a quit or a failed frame
    // too.
    recorder_.end();
    if (r) log::info("record " + file + ": " + std::to_string(count) + " frames");
    return r;
}

}  // namespace qv::scenario
