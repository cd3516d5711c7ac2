// Text layout: a label's text, kept in reading order with its shaping options, made into glyphs
// placed in the label's box. Each paragraph is analysed for its directions, its runs are shaped
// into glyphs with their widths, its lines are broken in reading order at the box's width, and
// each line is then reordered for display (UAX #9), aligned and spaced. So the words a reader
// meets first are on the first line whatever mix of directions the text holds. Invisible format
// controls take no room; a character no font has is shown as one replacement mark. The result
// is what the renderer draws and what tests read back. Leans on the text service (bidi analysis,
// shaping, fonts) and on the glyph cache.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/glyph_cache.h"
#include "engine/text/shaper.h"
#include "engine/ui/text.h"

namespace qv::render {

// What becomes of a line wider than the box.
enum class Overflow {
    // It keeps the place its alignment gives it, running out of the box (on both sides of a
    // centred label).
    Spill,
    // For the one line of a field: the end where reading starts shows (the left end of a
    // left-to-right paragraph, the right end of a right-to-left one).
    ShowStart,
    // For a field being typed into: the line is moved so that the caret after its last
    // character shows, `endRoom` pixels inside the box.
    ShowEnd,
};

struct TextStyle {
    // The label's font; glyphs it lacks come from the fallbacks, in order.
    const text::Font* font = nullptr;
    std::vector<const text::Font*> fallbacks;
    int pixelSize = 14;
    ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    // Break lines at the box's width; otherwise each paragraph is one line.
    bool wrap = true;
    text::ShapeOptions shaping = text::kAsWritten;
    Overflow overflow = Overflow::Spill;
    float endRoom = 0;

    bool operator==(const TextStyle&) const = default;
};

struct LaidGlyph {
    // The first character the glyph draws, as shown (after the shaping options; the replacement
    // mark for a character no font has). A letter's marks and a ligature's later letters are
    // drawn by the glyphs of its first; a letter may take more than one glyph.
    char32_t codePoint = 0;
    // The font's glyph, as its shaping tables chose it.
    std::uint32_t glyphIndex = 0;
    const text::Font* font = nullptr;
    // The index of that character in the text that was laid out (reading order).
    std::uint32_t source = 0;
    bool rightToLeft = false;
    // The bitmap's top-left corner, in pixels from the box's top-left, y down (the shaper's
    // offsets included: Nastaliq's letters climb as a word goes on).
    Vec2 topLeft{0, 0};
    GlyphInfo info;
};

struct LaidLine {
    float baseline = 0;  // from the box's top, y down
    float left = 0;
    float width = 0;
    std::size_t firstGlyph = 0, glyphCount = 0;
    // The paragraph it belongs to reads right to left.
    bool rightToLeft = false;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;  // line by line, each line left to right
    std::vector<LaidLine> lines;
    FontMetrics metrics;
    // The glyph cache generation the places were read in.
    std::uint64_t generation = 0;
    // The widest line, in pixels.
    float width = 0;
    // Where a caret after the text's last character stands on the last line, in pixels from the
    // box's left: that character's trailing edge. It trails to the left when the character reads
    // right to left.
    float caretX = 0;
    bool caretRightToLeft = false;
};

// A label's style: its font (null: the default font), then Amiri and DejaVu Sans for glyphs
// the font lacks; the text is taken as it is written.
TextStyle labelStyle(const text::Font* font, int pixelSize);
// The same into `out`, whose storage is reused: a label's style is made every frame.
void labelStyle(const text::Font* font, int pixelSize, TextStyle& out);

// Lays `text` (UTF-8, in reading order) out in a box of `boxSize` pixels, shaped by
// `style.shaping`. Spaces advance the pen but make no glyph.
TextLayout layoutText(GlyphCache& cache, const TextStyle& style, std::string_view text, Vec2 boxSize);

// The width in pixels of the widest paragraph of `text`, unwrapped.
float measureLine(GlyphCache& cache, const TextStyle& style, std::string_view text);

}  // namespace qv::render
