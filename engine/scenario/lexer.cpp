// The scenario lexer: tokens, quoted strings and comments.
#include "engine/scenario/lexer.h"

#include <cassert>

namespace qv::scenario {

// Cuts a scenario line into tokens and converts strings between their written, quoted form and
// their plain text. splitTokens() leaves quotes and escapes in the raw text, so that
// isQuotedString() can later tell a quoted "3" from a bare 3; unquote() may be used only once that
// check has passed. quote() goes the other way, for printing.
bool splitTokens(std::string_view line, std::vector<Token>& out, std::string& why) {
    out.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= n || line[i] == '#') break;
        Token t{"", i + 1};
        bool inQuotes = false;
        std::size_t quoteStart = 0;
        while (i < n) {
            const char c = line[i];
            if (!inQuotes && (c == ' ' || c == '\t' || c == '\r')) break;
            // A '#' glued to a token is part of it ("a#b"); only one after a space starts a comment.
            if (c == '"') {
                if (!inQuotes) quoteStart = i;
                inQuotes = !inQuotes;
            } else if (inQuotes && c == '\\' && i + 1 < n) {
                // The backslash is kept and the character after it is copied without being looked
                // at, so an escaped quote does not end the string.
                t.raw += c;
                ++i;
            }
            t.raw += line[i];
            ++i;
        }
        if (inQuotes) {
            why = "the string that starts at column " + std::to_string(quoteStart + 1) + " has no closing \"";
            return false;
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool isQuotedString(std::string_view raw) {
    if (raw.size() < 2 || raw.front() != '"') return false;
    // The first unescaped quote after the opening one must be the last character.
    for (std::size_t i = 1; i < raw.size(); ++i) {
        if (raw[i] == '\\') {
            ++i;
            continue;
        }
        // A quote that closes earlier means that more text is glued on, as in "a"b, and the token
        // is no string.
        if (raw[i] == '"') return i == raw.size() - 1;
    }
    return false;
}

std::string unquote(std::string_view raw) {
    assert(isQuotedString(raw));
    std::string out;
    for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
        // The bound keeps the closing quote from being taken as the escaped character. A pair
        // other than the three handled here, such as \t, is kept with its backslash.
        if (raw[i] == '\\' && i + 2 < raw.size()) {
            const char next = raw[i + 1];
            if (next == '"' || next == '\\') {
                out += next;
                ++i;
                continue;
            }
            if (next == 'n') {
                out += '\n';
                ++i;
                continue;
            }
        }
        out += raw[i];
    }
    return out;
}

std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // A string has to stay on one line, so a line break is written as a backslash and an n.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string joinTokens(const std::vector<Token>& tokens, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < tokens.size(); ++i) out += (i > from ? " " : "") + tokens[i].raw;
    return out;
}

}  // namespace qv::scenario
