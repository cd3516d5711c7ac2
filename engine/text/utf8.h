// UTF-8 <-> UTF-32 conversion for the text shaper and the text renderer. Decoding never fails:
// every ill-formed sequence becomes U+FFFD, one per maximal ill-formed subpart, as Unicode
// recommends, so broken bytes in editor data show as a replacement mark instead of stopping a label.
#pragma once

#include <string>
#include <string_view>

namespace qv::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes UTF-8; overlong forms, surrogates, code points above U+10FFFF and truncated or stray
// bytes each become U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

// Appends the decoded code points of `utf8` to `out` (lets callers reuse a buffer).
void decodeUtf8Into(std::string_view utf8, std::u32string& out);

// Encodes code points as UTF-8; surrogates and values above U+10FFFF are written as U+FFFD.
std::string encodeUtf8(std::u32string_view codePoints);

// Appends one code point to `out`, with the same replacement rule as encodeUtf8.
void appendUtf8(std::string& out, char32_t codePoint);

// True when `utf8` is well-formed UTF-8 (decoding it would produce no replacement).
bool isValidUtf8(std::string_view utf8);

}  // namespace qv::text
