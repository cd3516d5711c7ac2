// Shaping a paragraph's runs into glyphs with widths: the one step of text layout that knows
// how letters become glyphs. It takes a paragraph analysed in reading order and gives, for each
// of its characters, the glyph that draws it (from the label's font or a fallback) and its
// advance; line breaking and reordering work on that and nothing else. Today the glyphs are the
// presentation forms FriBidi shapes Arabic into, looked up in each font's character map; a
// shaper working from the fonts' own tables (script and language per run) takes the place of
// this file alone. Leans on the text service's paragraphs and fonts and on the glyph cache.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/glyph_cache.h"
#include "engine/text/bidi_paragraph.h"

namespace qv::render {

struct TextStyle;

// One character of a paragraph as layout places it, in reading order.
struct ShapedChar {
    // What is drawn for it.
    char32_t shown = 0;
    // The font drawing it; null for a character that draws nothing and takes no room (a format
    // control, a lam-alef's filler, the parts of an emoji sequence after its first).
    const text::Font* font = nullptr;
    std::uint32_t glyph = 0;
    float advance = 0;
    // Kerning with the next character in reading order, when the two sit side by side on screen
    // (same font, same direction); counted when a line is measured for breaking.
    float kern = 0;
    // A place where a line may break; it draws no glyph.
    bool space = false;
};

// Shapes `p` (its presentation forms are applied here) into one ShapedChar per character of the
// shaped paragraph, written to `out`.
void shapeRuns(GlyphCache& cache, const TextStyle& style, text::BidiParagraph& p, std::vector<ShapedChar>& out);

}  // namespace qv::render
