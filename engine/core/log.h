// The engine log: plain, error and (when asked for) debug lines, to stderr and to a log file in the persistent data
// folder. Texts are written exactly as given (colour markup included). Tests capture lines
// through a capture scope. Main-thread use is the rule, but writes are locked so that a
// background worker (HTTP, scene reading) may log too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::log {

enum class Level { Plain, Error, Debug };

struct Line {
    Level level;
    std::string text;
};

// Write a plain line / an error line.
void info(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

// Debug lines are for chatty traces (a line every frame or physics step): dropped unless debug
// lines were asked for, so that the log stays readable and small. A caller that builds its text
// checks debugEnabled() first so that a dropped line costs nothing.
void debug(std::string_view text);
void setDebugEnabled(bool enabled);
bool debugEnabled();

// Opens (appends to) the log file; an empty path closes it. Returns false if it cannot be opened.
bool setFile(const std::string& path);
// Silence stderr echo (tests and benchmarks keep stderr quiet); the file and captures still get lines.
void setEchoToStderr(bool echo);

// Every line written, numbered from the start of the run; captures read from here.
std::uint64_t lineCount();
std::vector<Line> linesSince(std::uint64_t index);

// Collects every line written while it lives (nested captures each see all lines).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> lines() const;
    bool contains(std::string_view text) const;
    bool containsError(std::string_view text) const;
    void clear();

private:
    std::uint64_t start_;
};

}  // namespace qv::log
