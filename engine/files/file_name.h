// The guard for names that come from outside the program: a name typed by the user, a caption
// picked from a list. Such a name may only ever mean one plain file inside the data folder, so
// that no input can reach a file elsewhere ("../x", "/etc/passwd") or smuggle control
// characters into a folder listing or the log. Leans on nothing but the standard library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::files {

// The longest name most file systems accept for one path component.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// True when `name` is a single plain file name: not empty, not "." or "..", no '/' or '\\',
// no control character (bytes below 0x20, 0x7F, and the C1 controls U+0080..U+009F), valid
// UTF-8 and at most kMaxFileNameBytes bytes. On refusal, `why` (when given) says what is wrong
// in words fit for a log line.
bool isPlainFileName(std::string_view name, std::string* why = nullptr);

// The name made safe to quote in a log line: control characters, backslashes and bytes that
// are not UTF-8 are written as \xNN, and a very long name is cut with "...".
std::string printableName(std::string_view name);

// Length in bytes of the well-formed UTF-8 sequence that starts at text[at], or 0 when the
// bytes there are not one (overlong forms, surrogates and values past U+10FFFF are refused).
// `codePoint` receives the decoded value when given.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at, char32_t* codePoint = nullptr);

}  // namespace qv::files
