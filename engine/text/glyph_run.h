// Shaping one run of text into a face's glyphs with the face's own tables: the run is all one
// direction, one script and one font, and comes back as glyph indices with their advances and
// offsets, in the order they stand on screen. This is what draws Urdu in Nastaliq and Arabic with
// its joined forms and ligatures; the text stays in reading order up to here, and the layout puts
// the runs of a line in display order. Leans on HarfBuzz over FreeType.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/shaper.h"

namespace qv::text {

// A script as ISO 15924 tags it, packed as HarfBuzz packs it ('Arab', 'Latn'...).
using Script = std::uint32_t;

constexpr Script scriptTag(char a, char b, char c, char d) {
    return (Script(std::uint8_t(a)) << 24) | (Script(std::uint8_t(b)) << 16) | (Script(std::uint8_t(c)) << 8) |
           Script(std::uint8_t(d));
}
inline constexpr Script kArabicScript = scriptTag('A', 'r', 'a', 'b');
inline constexpr Script kLatinScript = scriptTag('L', 'a', 't', 'n');
// Spaces, digits, punctuation and symbols, shared by scripts.
inline constexpr Script kCommonScript = scriptTag('Z', 'y', 'y', 'y');
// Marks and joiners, which take the script of the letter they follow.
inline constexpr Script kInheritedScript = scriptTag('Z', 'i', 'n', 'h');
inline constexpr Script kUnknownScript = scriptTag('Z', 'z', 'z', 'z');

// The script of a code point (Unicode's Script property).
Script scriptOf(char32_t codePoint);

// True for the scripts a character shares with the text around it: Common, Inherited, Unknown.
bool takesScriptOfNeighbours(Script script);

// One glyph of a shaped run.
struct RunGlyph {
    // The face's glyph index; 0 is the face's "missing" glyph.
    std::uint32_t glyph = 0;
    // The index in the run's text of the first character the glyph draws (its cluster). Marks
    // and ligatures share the cluster of their letter.
    std::uint32_t cluster = 0;
    // In ems (multiply by the pixel size): how far the pen moves after the glyph, and where the
    // glyph stands from the pen, y up.
    float advance = 0;
    float xOffset = 0;
    float yOffset = 0;
};

struct RunRequest {
    // The run's characters, in reading order.
    std::u32string_view text;
    bool rightToLeft = false;
    // The run's script; a neutral one lets the shaper guess from the text.
    Script script = kCommonScript;
    LanguageTag language;
};

// Shapes the run with the font and appends its glyphs to `out`, left to right as they stand on
// screen (a right-to-left run comes out with its last character first). Default-ignorable
// characters (joiners, bidi controls) steer joining and make no glyph. A font whose file cannot
// be read makes no glyphs.
//
// Words are shaped one at a time, each with the spaces after it, and remembered per font,
// direction, script and language, so that text made of the app's words is shaped mostly from
// memory. A face's contextual rules seldom reach across a space: for the app's texts the result
// is the whole run's, glyph for glyph, in Amiri's Arabic and in Nastaliq's Urdu.
void shapeRun(const Font& font, const RunRequest& run, std::vector<RunGlyph>& out);

// Drops the words the font remembers, so that the next runs are shaped from its tables again.
// The memory is bounded, so the app never needs this; it is for measuring shaping itself.
void forgetShapedWords(const Font& font);

}  // namespace qv::text
