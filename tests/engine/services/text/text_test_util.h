// Test helper: code points written as upper-case hex, space-separated ("FEFB 0020 0041"), so
// that a failing shaper case prints what it got in the same form the table states it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/text/utf8.h"

namespace qv::text::testing {

inline std::string hex(std::u32string_view codePoints) {
    std::string out;
    char buf[16];
    for (char32_t c : codePoints) {
        std::snprintf(buf, sizeof buf, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

inline std::string hexOfUtf8(std::string_view utf8) {
    return hex(decodeUtf8(utf8));
}

}  // namespace qv::text::testing
