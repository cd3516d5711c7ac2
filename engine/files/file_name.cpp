// The plain-file-name guard and the log-safe spelling of a name. The checks run over bytes
// and code points once, left to right; nothing here touches the file system.
#include "engine/files/file_name.h"

#include <cstdio>

namespace qv::files {

std::size_t utf8SequenceLength(std::string_view text, std::size_t at, char32_t* codePoint) {
    if (at >= text.size()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        if (codePoint) *codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;  // a continuation byte or 0xF8..0xFF cannot start a character
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // An overlong form could spell '/' or '.' in disguise ("\xC0\xAF"); surrogates and values
    // past the last code point are not characters at all.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    if (codePoint) *codePoint = value;
    return length;
}

bool isPlainFileName(std::string_view name, std::string* why) {
    const auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return refuse("the name is empty");
    if (name == "." || name == "..") return refuse("\".\" and \"..\" name folders, not files");
    if (name.size() > kMaxFileNameBytes) return refuse("the name is longer than 255 bytes");
    for (std::size_t i = 0; i < name.size();) {
        char32_t c = 0;
        const std::size_t length = utf8SequenceLength(name, i, &c);
        if (length == 0) return refuse("the name is not valid UTF-8");
        if (c == '/') return refuse("the name contains '/' (a folder separator)");
        if (c == '\\') return refuse("the name contains '\\' (a folder separator elsewhere)");
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) {
            return refuse("the name contains a control character");
        }
        i += length;
    }
    return true;
}

std::string printableName(std::string_view name) {
    constexpr std::size_t kShown = 80;
    std::string out;
    const auto escape = [&](unsigned char b) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", b);
        out += buf;
    };
    std::size_t i = 0;
    while (i < name.size() && i < kShown) {
        char32_t c = 0;
        const std::size_t length = utf8SequenceLength(name, i, &c);
        if (length == 0 || c < 0x20 || c == 0x7F || c == '\\' || (c >= 0x80 && c <= 0x9F)) {
            // Escape the whole sequence so a C1 control is shown, not executed by a terminal.
            const std::size_t n = length == 0 ? 1 : length;
            for (std::size_t k = 0; k < n; ++k) escape(static_cast<unsigned char>(name[i + k]));
            i += n;
        } else {
            out.append(name.substr(i, length));
            i += length;
        }
    }
    if (i < name.size()) out += "...";
    return out;
}

}  // namespace qv::files
