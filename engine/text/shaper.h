// The right-to-left text shaper: turns Arabic, Persian and Urdu text into what a left-to-right
// text renderer can draw as it stands: joined contextual letter forms and lam-alef ligatures
// (Unicode presentation forms), each line laid out right to left in visual order, with runs of
// Latin letters, digits and symbols keeping their reading order. Built on GNU FriBidi.
#pragma once

#include <string>
#include <string_view>

namespace qv::text {

// The line separator of the platforms the engine runs on (Linux desktop, Android): a line feed.
// Lines are split at it, shaped one by one and joined again with it.
inline constexpr std::string_view kLineSeparator = "\n";

struct ShapeOptions {
    // Keep the harakat (U+064B..U+065F, U+0670); dropped by default, as for Arabic UI text.
    // Urdu text keeps them.
    bool keepDiacritics = false;
    // Write the digits 0-9 as Arabic-Indic digits (U+0660 + d), the default for both Arabic and
    // Urdu text.
    bool arabicIndicDigits = true;

    friend bool operator==(const ShapeOptions&, const ShapeOptions&) = default;
};

// Shapes UTF-8 text line by line. A line without right-to-left letters comes back as it was
// (digits included); ill-formed UTF-8 becomes U+FFFD; the result is always well-formed UTF-8.
std::string shape(std::string_view utf8, const ShapeOptions& options = {});

// Shapes one line of code points (no line separator in it) and appends the visual-order result
// as UTF-8 to `out`.
void shapeLine(std::u32string_view line, const ShapeOptions& options, std::string& out);

// True for the letters of right-to-left scripts (Arabic, Hebrew, Syriac, Thaana, N'Ko...).
bool isRightToLeftLetter(char32_t codePoint);

// True for the harakat that ShapeOptions::keepDiacritics keeps or drops.
bool isHaraka(char32_t codePoint);

}  // namespace qv::text
