// Splitting one scenario line into tokens. A token is a run of characters between spaces or
// tabs; double quotes keep spaces (and '#') inside a token, with \" and \\ as escapes. An
// unquoted '#' ends the line: what follows is a comment. Leans on the standard library only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv::scenario {

struct Token {
    std::string raw;     // as written, quotes included
    std::size_t column;  // 1-based, for messages
};

// Tokens of `line`, or false with `why` set (an unterminated string).
bool splitTokens(std::string_view line, std::vector<Token>& out, std::string& why);

// True when the whole token is one double-quoted string.
bool isQuotedString(std::string_view raw);
// The body of a quoted string with escapes undone; `raw` must satisfy isQuotedString.
std::string unquote(std::string_view raw);
// Writes `text` as a quoted string that unquote() reads back.
std::string quote(std::string_view text);

// Joins tokens back into one line, for messages.
std::string joinTokens(const std::vector<Token>& tokens, std::size_t from = 0);

}  // namespace qv::scenario
