// Shaping a paragraph's runs into glyphs with widths: the one step of text layout that knows
// how letters become glyphs. It takes a paragraph analysed in reading order, cuts it into runs
// of one direction, one script and one font (the label's font or the first fallback meant for
// the script), and has each run shaped from its font's own tables with the label's language;
// line breaking and reordering work on the result and nothing else. Leans on the text service's
// paragraphs, fonts and run shaping, and on the glyph cache.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/glyph_cache.h"
#include "engine/text/bidi_paragraph.h"

namespace qv::render {

struct TextStyle;

// One character of a paragraph as line breaking sees it, in reading order.
struct ShapedChar {
    // The width of the glyphs of the cluster it starts, in pixels; 0 for the other characters of
    // a cluster (marks, a ligature's later letters, characters that draw nothing).
    float advance = 0;
    // A place where a line may break; it draws no glyph.
    bool space = false;
    // A line may start here: no mark or ligature ties it to the character before.
    bool clusterStart = false;
    // The run it belongs to.
    std::uint32_t run = 0;
};

// A glyph of a run, in pixels at the style's size.
struct ShapedGlyph {
    const text::Font* font = nullptr;
    std::uint32_t glyph = 0;
    // The paragraph index of the first character it draws.
    std::uint32_t cluster = 0;
    float advance = 0;
    // From the pen, y up.
    float xOffset = 0;
    float yOffset = 0;
};

struct ShapedRun {
    // Its characters, [begin, end) of the paragraph.
    std::size_t begin = 0, end = 0;
    // Its glyphs, left to right as they stand on screen: a right-to-left run's last character
    // comes first, so its clusters fall from first glyph to last.
    std::size_t firstGlyph = 0, glyphCount = 0;
    bool rightToLeft = false;
};

struct ShapedParagraph {
    // One per character of the paragraph; outside the shaped range they are left empty.
    std::vector<ShapedChar> chars;
    // What is shown for each character: itself, a tab as a space, or the replacement mark for a
    // character that no font has.
    std::u32string shown;
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedRun> runs;
};

// Shapes the characters [begin, end) of `p` into `out`, as if they stood alone: the whole
// paragraph, or one line of it that was broken inside a word.
void shapeRuns(GlyphCache& cache, const TextStyle& style, const text::BidiParagraph& p, std::size_t begin,
               std::size_t end, ShapedParagraph& out);

}  // namespace qv::render
