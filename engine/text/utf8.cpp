// UTF-8 decoding and encoding by hand: the well-formed byte sequences of Unicode's table 3-7,
// checked byte by byte, so that a bad byte never swallows the valid characters after it.
#include "engine/text/utf8.h"

#include <cstdint>

namespace qv::text {
namespace {

// Decodes one character at `pos`, advancing `pos` past it (or past the maximal ill-formed
// subpart, which yields U+FFFD). Returns the code point.
char32_t decodeOne(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }

    // Length of the sequence and the allowed range of the second byte, which is where
    // overlong forms, surrogates and values beyond U+10FFFF are ruled out.
    int length = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        ++pos;  // stray continuation byte or a lead byte that can never start a character
        return kReplacementChar;
    }

    std::size_t i = pos + 1;
    for (int k = 1; k < length; ++k, ++i) {
        if (i >= s.size()) {
            pos = i;
            return kReplacementChar;
        }
        const std::uint8_t b = byte(i);
        const std::uint8_t min = k == 1 ? lo : 0x80;
        const std::uint8_t max = k == 1 ? hi : 0xBF;
        if (b < min || b > max) {
            pos = i;  // the offending byte starts the next character
            return kReplacementChar;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos = i;
    return cp;
}

}  // namespace

void decodeUtf8Into(std::string_view utf8, std::u32string& out) {
    out.reserve(out.size() + utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) out.push_back(decodeOne(utf8, pos));
}

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    decodeUtf8Into(utf8, out);
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size() * 2);
    for (char32_t cp : codePoints) appendUtf8(out, cp);
    return out;
}

bool isValidUtf8(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        // A genuine U+FFFD in the text is three bytes long; a replacement for bad bytes is not
        // always, so compare the consumed bytes with the canonical encoding instead.
        if (decodeOne(utf8, pos) == kReplacementChar && utf8.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

}  // namespace qv::text
