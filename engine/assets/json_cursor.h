// The JSON reader's cursor: a place in the text that counts lines and columns (characters, not
// bytes) as it moves, and scans the two tokens whose spelling is the subtle part of JSON:
// strings (escapes, surrogate pairs, well-formed UTF-8) and numbers (the RFC 8259 grammar,
// read without regard to the C locale). Internal to json_document.cpp; a failure is thrown as
// JsonFailure and turned into a JsonError there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/json_document.h"

namespace qv::assets {

struct JsonFailure {
    int line, column;
    std::string message;
};

// "'x'" for a printable character, "byte 0xE9" otherwise.
std::string shownByte(unsigned char c);

class JsonCursor {
public:
    JsonCursor(std::string_view text, const JsonLimits& limits) : limits_(limits), s_(text) {}

    bool atEnd() const { return pos_ >= s_.size(); }
    unsigned char peek() const { return static_cast<unsigned char>(s_[pos_]); }
    std::string_view rest() const { return s_.substr(pos_); }
    int line() const { return line_; }
    int column() const { return column_; }

    // Moves past one byte; UTF-8 continuation bytes add no column.
    void advance() {
        const unsigned char c = peek();
        ++pos_;
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column_;
        }
    }
    void skip(std::size_t bytes) { pos_ += bytes; }

    [[noreturn]] void fail(std::string message) const { throw JsonFailure{line_, column_, std::move(message)}; }
    [[noreturn]] void failAt(int line, int column, std::string message) const {
        throw JsonFailure{line, column, std::move(message)};
    }

    // At an opening double quote: reads the string, decoded, into `out`.
    void string(std::string& out);
    // At the first character of a number: fills kind, text, number and, when whole, integer.
    void number(JsonValue& out);

protected:
    const JsonLimits& limits_;

private:
    std::uint32_t hex4();
    void escape(std::string& out);
    void utf8(std::string& out);

    std::string_view s_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace qv::assets
