// Text layout, paragraph by paragraph: bidi analysis, run shaping, greedy line breaking at
// spaces in reading order, the reordering of each line for display, and last the alignment of
// the lines and of the block they make.
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/run_shaper.h"
#include "engine/text/bidi_paragraph.h"
#include "engine/text/font_registry.h"
#include "engine/text/utf8.h"

namespace qv::render {
namespace {

struct Range {
    std::size_t begin, end;
};

// Greedy breaking over the characters in reading order: a line ends at the last space that
// still fits, or, for a word longer than the box, at the letter that does not. The spaces at a
// break belong to neither line.
void breakLines(const std::vector<ShapedChar>& g, float maxWidth, bool wrap, std::vector<Range>& lines) {
    lines.clear();
    const std::size_t n = g.size();
    if (!wrap || maxWidth <= 0) {
        lines.push_back({0, n});
        return;
    }
    std::size_t start = 0;
    while (start < n) {
        float width = 0;
        std::size_t end = n, lastBreak = start;
        for (std::size_t i = start; i < n; ++i) {
            if (g[i].space) lastBreak = i;
            width += g[i].advance + g[i].kern;
            if (width > maxWidth && i > start && !g[i].space) {
                end = lastBreak > start ? lastBreak : i;
                break;
            }
        }
        lines.push_back({start, end});
        start = end;
        while (start < n && g[start].space) ++start;
    }
    if (lines.empty()) lines.push_back({0, 0});
}

// Where an anchor puts the lines: 0, a half or all of the free room to their left and above.
// The anchors run row by row, three to a row (upper, middle, lower; left, centre, right).
Vec2 shareOf(ui::TextAnchor a) {
    const int i = static_cast<int>(a);
    return {0.5f * float(i % 3), 0.5f * float(i / 3)};
}

// The working buffers of one layout, kept per thread: a label laid out again does not allocate
// for them once they have grown.
struct Scratch {
    std::u32string all;
    text::BidiParagraph paragraph;
    std::vector<ShapedChar> shaped;
    std::vector<Range> lines;
    std::vector<std::uint32_t> visual;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// Places the characters of one line, in display order, from pen position 0; sets the line's
// width and, from the last character read, the caret after it.
void placeLine(GlyphCache& cache, const TextStyle& style, const Scratch& s, std::uint32_t offset, TextLayout& out,
               LaidLine& line, float& caretX, bool& caretRightToLeft) {
    const text::BidiParagraph& p = s.paragraph;
    const std::vector<ShapedChar>& g = s.shaped;
    const std::vector<std::uint32_t>& visual = s.visual;
    float pen = 0;
    std::uint32_t lastRead = 0;
    caretX = 0;
    caretRightToLeft = p.rightToLeft;
    for (std::size_t k = 0; k < visual.size(); ++k) {
        const std::uint32_t i = visual[k];
        const ShapedChar& c = g[i];
        const bool rtl = p.isRightToLeft(i);
        if (c.font && !c.space) {
            out.glyphs.push_back({c.shown, c.glyph, c.font, offset + p.source[i], rtl, Vec2(pen, 0),
                                  cache.glyph(*c.font, style.pixelSize, c.glyph)});
        }
        if (k == 0 || i >= lastRead) {
            lastRead = i;
            caretX = rtl ? pen : pen + c.advance;
            caretRightToLeft = rtl;
        }
        pen += c.advance;
        // A kerning pair stands side by side only where reading order and display order agree
        // on the two being neighbours.
        if (k + 1 < visual.size()) {
            const std::uint32_t next = visual[k + 1];
            if (next == i + 1 && !rtl) pen += c.kern;
            if (next + 1 == i && rtl) pen += g[next].kern;
        }
    }
    line.width = pen;
}

}  // namespace

TextStyle labelStyle(const text::Font* font, int pixelSize) {
    TextStyle style;
    labelStyle(font, pixelSize, style);
    return style;
}

void labelStyle(const text::Font* font, int pixelSize, TextStyle& out) {
    // Held for the life of the process: the registry may replace its entries, but layouts keep
    // pointers to the fonts they used.
    static const auto amiri = text::FontRegistry::instance().find(text::kAmiriFont);
    static const auto dejaVu = text::FontRegistry::instance().find(text::kDejaVuSansFont);
    static const auto fallback = text::FontRegistry::instance().find(text::kDefaultFont);
    std::vector<const text::Font*> fallbacks = std::move(out.fallbacks);
    out = TextStyle{};
    fallbacks.assign({amiri.get(), dejaVu.get()});
    out.fallbacks = std::move(fallbacks);
    out.font = font ? font : fallback.get();
    out.pixelSize = pixelSize;
}

float measureLine(GlyphCache& cache, const TextStyle& style, std::string_view text) {
    TextStyle oneLine = style;
    oneLine.wrap = false;
    return layoutText(cache, oneLine, text, {0, 0}).width;
}

TextLayout layoutText(GlyphCache& cache, const TextStyle& style, std::string_view text, Vec2 boxSize) {
    TextLayout out;
    const std::uint64_t generation = cache.generation();
    const text::Font* metricsFont = style.font ? style.font : (style.fallbacks.empty() ? nullptr : style.fallbacks[0]);
    if (metricsFont) out.metrics = cache.metrics(*metricsFont, style.pixelSize);
    const float step = out.metrics.lineHeight * style.lineSpacing;

    Scratch& s = scratch();
    s.all.clear();
    text::decodeUtf8Into(text, s.all);
    std::size_t at = 0;
    float caretX = 0;
    while (at <= s.all.size()) {
        std::size_t nl = s.all.find(U'\n', at);
        if (nl == std::u32string::npos) nl = s.all.size();
        text::analyseParagraph(std::u32string_view(s.all).substr(at, nl - at), style.shaping, s.paragraph);
        shapeRuns(cache, style, s.paragraph, s.shaped);
        breakLines(s.shaped, boxSize.x, style.wrap, s.lines);
        for (const Range& r : s.lines) {
            text::reorderLine(s.paragraph, r.begin, r.end, s.visual);
            LaidLine line;
            line.baseline = out.metrics.ascender + float(out.lines.size()) * step;
            line.firstGlyph = out.glyphs.size();
            line.rightToLeft = s.paragraph.rightToLeft;
            placeLine(cache, style, s, static_cast<std::uint32_t>(at), out, line, caretX, out.caretRightToLeft);
            line.glyphCount = out.glyphs.size() - line.firstGlyph;
            out.width = std::max(out.width, line.width);
            out.lines.push_back(line);
        }
        at = nl + 1;
    }

    // The block spans every line's box, whichever way the lines stack.
    float top = 0, bottom = 0;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        const float t = out.lines[i].baseline - out.metrics.ascender;
        const float b = out.lines[i].baseline - out.metrics.descender;
        top = i == 0 ? t : std::min(top, t);
        bottom = i == 0 ? b : std::max(bottom, b);
    }
    const float shiftY = (boxSize.y - (bottom - top)) * shareOf(style.alignment).y - top;
    const float shareX = shareOf(style.alignment).x;
    for (LaidLine& line : out.lines) {
        line.baseline = std::round(line.baseline + shiftY);
        line.left = std::round((boxSize.x - line.width) * shareX);
        if (style.overflow != Overflow::Spill && line.width > boxSize.x)
            line.left = line.rightToLeft ? std::round(boxSize.x - line.width) : 0;
    }
    LaidLine& last = out.lines.back();
    if (style.overflow == Overflow::ShowEnd) {
        const float caret = last.left + caretX;
        if (caret + style.endRoom > boxSize.x) last.left -= std::ceil(caret + style.endRoom - boxSize.x);
        else if (caret - style.endRoom < 0) last.left += std::ceil(style.endRoom - caret);
    }
    out.caretX = last.left + caretX;
    for (const LaidLine& line : out.lines) {
        for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            LaidGlyph& lg = out.glyphs[i];
            lg.topLeft = Vec2(std::round(line.left + lg.topLeft.x + lg.info.left), line.baseline - lg.info.top);
        }
    }
    // Rasterising may have filled the atlas and started it over; the places read before then
    // are gone, so the layout is made again on the fresh pages.
    if (cache.generation() != generation) return layoutText(cache, style, text, boxSize);
    out.generation = generation;
    return out;
}

}  // namespace qv::render
