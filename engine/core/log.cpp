// The engine log. Keeps the run's lines in memory so that captures and the scenario runner's
// expect-log can read them back; the in-memory list is capped so a long run cannot grow without end.
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

namespace qv::log {
namespace {

// Sends each log line to stderr, an optional file and a capped list in memory, under the mutex of
// one shared State. info, error and debug all end in write, which numbers lines implicitly: a
// line's index is firstKept plus its place in kept. A reader therefore remembers lineCount() and
// later passes it to linesSince. Capture is only such a start index and stores no lines itself.
constexpr std::size_t kMaxKeptLines = 100000;

struct State {
    std::mutex mutex;
    std::deque<Line> kept;
    std::uint64_t firstKept = 0;  // index of kept.front()
    std::FILE* file = nullptr;
    bool echo = true;
    // Atomic because debug() tests it without taking the mutex.
    std::atomic<bool> debug = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void write(Level level, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const char* prefix = level == Level::Error ? "[error] " : level == Level::Debug ? "[debug] " : "";
    // The precision argument bounds the print, since a string_view need not end in a zero byte.
    if (s.echo) {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        // Flushed per line so that lines already logged survive a crash.
        std::fflush(s.file);
    }
    s.kept.push_back(Line{level, std::string(text)});
    if (s.kept.size() > kMaxKeptLines) {
        s.kept.pop_front();
        ++s.firstKept;
    }
}

void info(std::string_view text) {
    write(Level::Plain, text);
}
void error(std::string_view text) {
    write(Level::Error, text);
}

void debug(std::string_view text) {
    if (debugEnabled()) write(Level::Debug, text);
}

void setDebugEnabled(bool enabled) {
    state().debug = enabled;
}
bool debugEnabled() {
    return state().debug;
}

bool setFile(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a failed open leaves no log file at all.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void setEchoToStderr(bool echo) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

std::uint64_t lineCount() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.firstKept + s.kept.size();
}

std::vector<Line> linesSince(std::uint64_t index) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<Line> out;
    // Lines already dropped are skipped; an index past the end gives an empty list.
    if (index < s.firstKept) index = s.firstKept;
    for (std::uint64_t i = index - s.firstKept; i < s.kept.size(); ++i) out.push_back(s.kept[i]);
    return out;
}

Capture::Capture() : start_(lineCount()) {}
Capture::~Capture() = default;

std::vector<Line> Capture::lines() const {
    return linesSince(start_);
}

bool Capture::contains(std::string_view text) const {
    for (const Line& l : lines())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool Capture::containsError(std::string_view text) const {
    for (const Line& l : lines())
        if (l.level == Level::Error && l.text.find(text) != std::string::npos) return true;
    return false;
}

void Capture::clear() {
    start_ = lineCount();
}

}  // namespace qv::log
