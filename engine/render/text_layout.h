// Text layout: a label's shown text, already shaped, placed glyph after glyph strictly left to
// right in the label's box, with line breaks at the box's width, alignment and line spacing.
// The result is what the renderer draws and what tests read back. Lines that hold right-to-left
// letters are already in visual order, so they are filled from their right end: the words a
// reader meets first stay on the first line. Leans on the glyph cache and the fonts.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/glyph_cache.h"
#include "engine/ui/text.h"

namespace qv::render {

struct TextStyle {
    // The label's font; glyphs it lacks come from the fallbacks, in order.
    const text::Font* font = nullptr;
    std::vector<const text::Font*> fallbacks;
    int pixelSize = 14;
    ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    // Break lines at the box's width; otherwise each paragraph is one line.
    bool wrap = true;
};

struct LaidGlyph {
    char32_t codePoint = 0;
    std::uint32_t glyphIndex = 0;
    const text::Font* font = nullptr;
    // The bitmap's top-left corner, in pixels from the box's top-left, y down.
    Vec2 topLeft{0, 0};
    GlyphInfo info;
};

struct LaidLine {
    float baseline = 0;  // from the box's top, y down
    float left = 0;
    float width = 0;
    std::size_t firstGlyph = 0, glyphCount = 0;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    FontMetrics metrics;
    // The glyph cache generation the places were read in.
    std::uint64_t generation = 0;
    // The widest line, in pixels.
    float width = 0;
};

// A label's style: its font (null: the default font), then Amiri and DejaVu Sans for glyphs
// the font lacks.
TextStyle labelStyle(const text::Font* font, int pixelSize);

// Lays `shaped` out in a box of `boxSize` pixels. Spaces advance the pen but make no glyph.
TextLayout layoutText(GlyphCache& cache, const TextStyle& style, std::string_view shaped, Vec2 boxSize);

// The width in pixels of one line of `shaped` (no wrapping).
float measureLine(GlyphCache& cache, const TextStyle& style, std::u32string_view line);

}  // namespace qv::render
