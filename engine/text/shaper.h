// The right-to-left text shaper: the options that say how Arabic, Persian and Urdu text is to be
// shown (harakat kept or dropped, which digits, which reading direction), and two ways to apply
// them. shape() turns text into what a left-to-right renderer can draw as it stands: joined
// contextual letter forms and lam-alef ligatures (Unicode presentation forms), each line laid
// out right to left in visual order, with runs of Latin letters, digits and symbols keeping their
// reading order. prepare() applies the options to the characters only and keeps reading order,
// for text that a label lays out itself (breaking its lines before reordering them). Built on
// GNU FriBidi.
#pragma once

#include <cstddef>
#include <cstdint>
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

// How the digits 0-9 are written.
enum class DigitForm : std::uint8_t {
    AsWritten,
    // U+0660..U+0669, as Arabic writes them.
    ArabicIndic,
    // U+06F0..U+06F9, as Urdu (and Persian) writes them; Urdu's own shapes of 4, 6 and 7 come from
    // a face's forms for the language.
    ExtendedArabicIndic,
};

// The language of a text as a short BCP 47 tag ("ar", "ur", "en", "id"); empty when it is not
// known. Shaping picks a face's forms for the language with it (Urdu's digits and letters in a
// face that draws both Arabic and Urdu). Longer tags are cut to seven letters.
struct LanguageTag {
    char code[8] = {};

    constexpr LanguageTag() = default;
    constexpr LanguageTag(const char* tag) {  // NOLINT: written as a literal, like the tag itself
        for (std::size_t i = 0; tag && tag[i] && i + 1 < sizeof code; ++i) code[i] = tag[i];
    }
    constexpr bool empty() const { return code[0] == 0; }
    constexpr std::string_view view() const { return std::string_view(code); }

    friend bool operator==(const LanguageTag&, const LanguageTag&) = default;
};

struct ShapeOptions {
    // Keep the harakat (U+064B..U+065F, U+0670); dropped by default, as for Arabic UI text.
    // Urdu text keeps them.
    bool keepDiacritics = false;
    // How the digits 0-9 of a right-to-left paragraph are written: Arabic-Indic by default.
    DigitForm digits = DigitForm::ArabicIndic;
    ParagraphDirection direction = ParagraphDirection::RightToLeftIfAny;
    LanguageTag language{};

    friend bool operator==(const ShapeOptions&, const ShapeOptions&) = default;
};

// Text shown as it is written: nothing dropped or replaced, each paragraph read in the direction
// of its first strong letter. What a plain label does with its text.
inline constexpr ShapeOptions kAsWritten{
    .keepDiacritics = true, .digits = DigitForm::AsWritten, .direction = ParagraphDirection::FirstStrongLetter};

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

// The digit `codePoint` (0-9) written in `form`; any other code point as it is.
constexpr char32_t digitIn(DigitForm form, char32_t codePoint) {
    if (codePoint < U'0' || codePoint > U'9') return codePoint;
    switch (form) {
        case DigitForm::ArabicIndic:
            return 0x0660 + (codePoint - U'0');
        case DigitForm::ExtendedArabicIndic:
            return 0x06F0 + (codePoint - U'0');
        default:
            return codePoint;
    }
}

// Every digit 0-9 of UTF-8 text written in `form`, whatever the text around it: for numbers a
// language shows in its own digits (a score, a lap, a time). Ill-formed UTF-8 becomes U+FFFD.
std::string withDigits(std::string_view utf8, DigitForm form);

}  // namespace qv::text
