// Scanning strings and numbers, the tokens whose every byte the JSON grammar constrains.
#include "engine/assets/json_cursor.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qv::assets {
namespace {

// Expects a code point up to U+10FFFF that is not a surrogate, which escape() makes sure of. The
// first byte tells the length and each later one carries six bits: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// Makes a byte fit to print in an error message: 0x41 shows as 'A', while a control or non-ASCII
// byte such as 0x0A shows as "byte 0x0A" and cannot garble the line.
std::string shownByte(unsigned char c) {
    char buf[16];
    if (c >= 0x20 && c < 0x7f)
        std::snprintf(buf, sizeof buf, "'%c'", c);
    else
        std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
    return buf;
}

// Starts on the first digit and ends just past the fourth. "20AC" builds up as 2, 32, 522, 8364.
// The code relies on fail() not returning, since a negative digit would otherwise be added in.
std::uint32_t JsonCursor::hex4() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (atEnd()) fail("unexpected end of the file inside a \\u escape");
        const unsigned char c = peek();
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0) fail("a \\u escape needs four hexadecimal digits");
        v = v * 16 + static_cast<std::uint32_t>(d);
        advance();
    }
    return v;
}

void JsonCursor::escape(std::string& out) {
    advance();  // backslash
    if (atEnd()) fail("unexpected end of the file inside a string");
    const unsigned char c = peek();
    // Notes where the backslash stands, one column back. The surrogate and NUL errors are found
    // only after the digits have been passed, and should still point at the start of the escape.
    const int line = line_, column = column_ - 1;
    switch (c) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            advance();
            std::uint32_t cp = hex4();
            if (cp >= 0xDC00 && cp <= 0xDFFF) failAt(line, column, "a lone UTF-16 low surrogate in a \\u escape");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                if (s_.substr(pos_, 2) != "\\u")
                    failAt(line, column, "a UTF-16 high surrogate in a \\u escape without its low half");
                advance();
                advance();
                const std::uint32_t low = hex4();
                if (low < 0xDC00 || low > 0xDFFF)
                    failAt(line, column, "a UTF-16 high surrogate in a \\u escape without its low half");
                // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            // A NUL would cut the text short wherever it reaches a C interface.
            if (cp == 0) failAt(line, column, "the NUL character (\\u0000) is not allowed in a string");
            appendUtf8(out, cp);
            // Returns directly because hex4 has already moved past the last digit; the advance at
            // the bottom, meant for one-letter escapes, would swallow the next character.
            return;
        }
        default:
            fail("invalid escape \\" + std::string(1, static_cast<char>(c)) + " in a string");
    }
    advance();
}

// Copies one well-formed UTF-8 sequence (shortest form, no surrogates, at most U+10FFFF).
void JsonCursor::utf8(std::string& out) {
    const unsigned char c = peek();
    int extra;
    // The limits for the next byte. Some lead bytes narrow them for the second byte: E0 and F0
    // raise the lower one to shut out overlong forms, ED lowers the upper one to shut out
    // surrogates, and F4 does so to stop at U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms. They end in the failure
    // below, as do stray continuation bytes and F5 to FF.
    if (c >= 0xC2 && c <= 0xDF)
        extra = 1;
    else if (c == 0xE0) {
        extra = 2;
        lo = 0xA0;
    } else if (c == 0xED) {
        extra = 2;
        hi = 0x9F;
    } else if (c >= 0xE1 && c <= 0xEF)
        extra = 2;
    else if (c == 0xF0) {
        extra = 3;
        lo = 0x90;
    } else if (c == 0xF4) {
        extra = 3;
        hi = 0x8F;
    } else if (c >= 0xF1 && c <= 0xF3)
        extra = 3;
    else
        fail("invalid UTF-8 in a string (" + shownByte(c) + ")");
    // pos_ + extra is the index of the sequence's last byte, so it must be below the size: at
    // position 10 with two more bytes, a size of 12 is one too few.
    if (pos_ + static_cast<std::size_t>(extra) >= s_.size())
        fail("invalid UTF-8 in a string (a sequence cut short by the end of the file)");
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s_[pos_ + static_cast<std::size_t>(k)]);
        if (b < lo || b > hi) fail("invalid UTF-8 in a string (" + shownByte(c) + " followed by " + shownByte(b) + ")");
        // The narrowed limits hold for the second byte only; later bytes may use the full
        // continuation range.
        lo = 0x80;
        hi = 0xBF;
    }
    out.append(s_.substr(pos_, static_cast<std::size_t>(extra) + 1));
    for (int k = 0; k <= extra; ++k) advance();
}

void JsonCursor::string(std::string& out) {
    // The opening quote's position, kept for errors that concern the whole string and would be of
    // little use at the end of the file.
    const int line = line_, column = column_;
    advance();  // opening quote
    for (;;) {
        if (atEnd()) failAt(line, column, "a string that is never closed");
        // Tested before each character, so a string of exactly the limit passes. The text can
        // exceed it by one character's bytes at most before the next turn refuses it.
        if (out.size() > limits_.maxStringBytes)
            failAt(line, column, "a string longer than " + std::to_string(limits_.maxStringBytes) + " bytes");
        const unsigned char c = peek();
        if (c == '"') {
            advance();
            return;
        }
        if (c == '\\') {
            escape(out);
        } else if (c < 0x20) {
            if (c == '\n') fail("a line break inside a string must be written as \\n");
            char buf[80];
            std::snprintf(buf, sizeof buf, "the control character U+%04X must be escaped in a string", c);
            fail(buf);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            advance();
        } else {
            utf8(out);
        }
    }
}

// The cursor must be on a character, as the first peeks have no end test, and out.line and
// out.column must already hold the number's start for the errors below.
void JsonCursor::number(JsonValue& out) {
    const std::size_t start = pos_;
    auto digit = [&] { return !atEnd() && peek() >= '0' && peek() <= '9'; };
    if (peek() == '+') fail("a number may not start with '+'");
    if (peek() == '.') fail("a number must start with a digit, not '.'");
    if (peek() == '-') advance();
    if (!digit()) fail("expected a digit after '-'");
    // After a leading 0 only a fraction, an exponent or the end of the number may follow: "0.5"
    // and "-0" pass, "01" does not.
    if (peek() == '0') {
        advance();
        if (digit()) fail("a number may not have leading zeros");
    } else {
        while (digit()) advance();
    }
    // Records how the number is written, not its value: "1.0" and "1e3" do not count as integers.
    bool integral = true;
    if (!atEnd() && peek() == '.') {
        integral = false;
        advance();
        if (!digit()) fail("expected a digit after the decimal point");
        while (digit()) advance();
    }
    if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
        integral = false;
        advance();
        if (!atEnd() && (peek() == '+' || peek() == '-')) advance();
        if (!digit()) fail("expected a digit in the exponent");
        while (digit()) advance();
    }
    // Catches "12abc" or "1.2.3" at the offending byte. Other characters, such as a comma or
    // bracket, end the number and are left for the caller.
    if (!atEnd() && (std::isalpha(peek()) || peek() == '.')) fail("unexpected " + shownByte(peek()) + " in a number");
    const std::size_t length = pos_ - start;
    if (length > limits_.maxNumberChars)
        failAt(out.line, out.column, "a number longer than " + std::to_string(limits_.maxNumberChars) + " characters");
    out.kind = JsonKind::Number;
    out.text.assign(s_.substr(start, length));
    // from_chars, unlike strtod, ignores the C locale's decimal separator.
    const char* first = out.text.data();
    // Both pointers lead into out.text, which must not change until the integer is parsed as well.
    const char* last = first + out.text.size();
    const auto [end, ec] = std::from_chars(first, last, out.number);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is refused.
        const bool tiny = out.text.find("e-") != std::string::npos || out.text.find("E-") != std::string::npos;
        if (!tiny) failAt(out.line, out.column, "the number " + out.text + " is out of range");
        // from_chars leaves its target alone when out of range, so zero is set by hand, with the
        // sign kept: "-1e-400" gives -0.0, while "1e400" is refused above.
        out.number = out.text.front() == '-' ? -0.0 : 0.0;
    } else if (ec != std::errc() || end != last || !std::isfinite(out.number)) {
        failAt(out.line, out.column, "the number " + out.text + " is out of range");
    }
    if (integral) {
        std::int64_t v = 0;
        // The digits are parsed a second time because a double cannot hold all 64-bit integers
        // exactly. "9223372036854775808" is one past the largest, so it remains a plain double and
        // no error is raised.
        const auto [iend, iec] = std::from_chars(first, last, v);
        if (iec == std::errc() && iend == last) {
            out.integral = true;
            out.integer = v;
        }
    }
}

}  // namespace qv::assets
