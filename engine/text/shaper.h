// The right-to-left text shaper: the options that say how Arabic, Persian and Urdu text is to be
// shown (harakat kept or dropped, which digits, which reading direction), and two ways to apply
// them. shape() turns text into what a left-to-right renderer can draw as it stands: joined
// contextual letter forms and lam-alef ligatures (Unicode presentation forms), each line laid
// out right to left in visual order, with runs of Latin letters, digits and symbols keeping their
// reading order. prepare() applies the options to the characters only and keeps reading order,
// for text that a label lays out itself (breaking its lines before reordering them). Built on
// GNU FriBidi.
#pragma once

#include <string>
#include <string_view>

namespace qv::text {

// The line separator of the platforms the engine runs on (Linux desktop, Android): a line feed.
// Lines are split at it, shaped one by one and joined again with it.
inline constexpr std::string_view kLineSeparator = "\n";

// How the reading direction of a paragraph (a line between line breaks) is found.
enum class ParagraphDirection {
    // Right to left whenever the paragraph holds a right-to-left letter, as Arabic and Urdu UI
    // text wants even where a line opens with a Latin word; otherwise left to right.
    RightToLeftIfAny,
    // From the first strong letter (UAX #9, rules P2 and P3), left to right when there is none:
    // for text of no known language, such as an English line with an Arabic name in it.
    FirstStrongLetter,
};

struct ShapeOptions {
    // Keep the harakat (U+064B..U+065F, U+0670); dropped by default, as for Arabic UI text.
    // Urdu text keeps them.
    bool keepDiacritics = false;
    // Write the digits 0-9 as Arabic-Indic digits (U+0660 + d), the default for both Arabic and
    // Urdu text.
    bool arabicIndicDigits = true;
    ParagraphDirection direction = ParagraphDirection::RightToLeftIfAny;

    friend bool operator==(const ShapeOptions&, const ShapeOptions&) = default;
};

// Text shown as it is written: nothing dropped or replaced, each paragraph read in the direction
// of its first strong letter. What a plain label does with its text.
inline constexpr ShapeOptions kAsWritten{
    .keepDiacritics = true, .arabicIndicDigits = false, .direction = ParagraphDirection::FirstStrongLetter};

// Shapes UTF-8 text line by line. A line without right-to-left letters comes back as it was
// (digits included); bidi controls (marks, embeddings, isolates) are used and left out;
// ill-formed UTF-8 becomes U+FFFD; the result is always well-formed UTF-8.
std::string shape(std::string_view utf8, const ShapeOptions& options = {});

// Shapes one line of code points (no line separator in it) and appends the visual-order result
// as UTF-8 to `out`.
void shapeLine(std::u32string_view line, const ShapeOptions& options, std::string& out);

// The options applied to the characters of UTF-8 text, in reading order: on lines with
// right-to-left letters the harakat are dropped (or kept) and the digits replaced as `options`
// say, and a line that must read from the right although its first strong letter is Latin
// starts with a RIGHT-TO-LEFT MARK. A label with kAsWritten then shows the result as
// shape(utf8, options) would, and can break it into lines in reading order. Doing it twice
// changes nothing more; ill-formed UTF-8 becomes U+FFFD.
std::string prepare(std::string_view utf8, const ShapeOptions& options = {});

// True for the letters of right-to-left scripts (Arabic, Hebrew, Syriac, Thaana, N'Ko...).
bool isRightToLeftLetter(char32_t codePoint);

// True for the harakat that ShapeOptions::keepDiacritics keeps or drops.
bool isHaraka(char32_t codePoint);

}  // namespace qv::text
