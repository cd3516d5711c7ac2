// Text layout, paragraph by paragraph: bidi analysis, run shaping, greedy line breaking at
// spaces in reading order, the reordering of each line for display, and last the alignment of
// the lines and of the block they make. Lines are reordered character by character (FriBidi);
// the glyphs follow their characters run by run, as shaped.
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/run_shaper.h"
#include "engine/text/bidi_paragraph.h"
#include "engine/text/font_registry.h"
#include "engine/text/utf8.h"

namespace qv::render {
namespace {

struct Range {
    std::size_t begin, end;
};

// The no-break spaces hold a number to its unit and a title to its name ("7\u00A0laps"): they
// are spaces to draw, never a place to break.
bool holdsTogether(char32_t c) {
    return c == 0x00A0 || c == 0x202F || c == 0x2007;
}

// Greedy breaking over the characters in reading order: a line ends at the last space that
// still fits, or, for a word longer than the box, before the letter that does not (never inside
// a cluster: a mark stays with its letter, a ligature whole). The spaces at a break belong to
// neither line.
void breakLines(const std::vector<ShapedChar>& g, std::u32string_view text, float maxWidth, bool wrap,
                std::vector<Range>& lines) {
    const auto breaksHere = [&](std::size_t i) { return g[i].space && !(i < text.size() && holdsTogether(text[i])); };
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
            if (breaksHere(i)) lastBreak = i;
            width += g[i].advance;
            if (width > maxWidth && i > start && !breaksHere(i)) {
                std::size_t cut = i;
                while (cut > start + 1 && !g[cut].clusterStart) --cut;
                end = lastBreak > start ? lastBreak : cut;
                break;
            }
        }
        lines.push_back({start, end});
        start = end;
        while (start < n && breaksHere(start)) ++start;
    }
    if (lines.empty()) lines.push_back({0, 0});
}

// A line broken inside a word is shaped again on its own, so that the letters at the break take
// the forms of a word's end and start.
bool breaksInsideAWord(const std::vector<ShapedChar>& g, const Range& r) {
    return (r.begin > 0 && !g[r.begin - 1].space) || (r.end < g.size() && !g[r.end].space);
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
    ShapedParagraph shaped;
    ShapedParagraph line;
    std::vector<Range> lines;
    std::vector<std::uint32_t> visual;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// The glyphs of a run that draw the characters [lo, hi]: a stretch of the run's glyphs, since a
// run's clusters rise from its first glyph to its last, or fall when it reads right to left.
std::pair<std::size_t, std::size_t> glyphsOf(const ShapedParagraph& sp, const ShapedRun& run, std::size_t lo,
                                             std::size_t hi) {
    const auto first = sp.glyphs.begin() + std::ptrdiff_t(run.firstGlyph);
    const auto last = first + std::ptrdiff_t(run.glyphCount);
    const bool rtl = run.rightToLeft;
    const auto from =
        std::partition_point(first, last, [&](const ShapedGlyph& g) { return rtl ? g.cluster > hi : g.cluster < lo; });
    const auto to =
        std::partition_point(from, last, [&](const ShapedGlyph& g) { return rtl ? g.cluster >= lo : g.cluster <= hi; });
    return {std::size_t(from - sp.glyphs.begin()), std::size_t(to - sp.glyphs.begin())};
}

// Places one line from pen position 0: its characters in display order (`visual`) are taken in
// stretches of one run whose neighbours on screen are neighbours in reading order too, and each
// stretch gets the glyphs of its run that draw it, in the run's own order. Sets the line's width
// and, from the last character read, the caret after it.
void placeLine(GlyphCache& cache, const TextStyle& style, const text::BidiParagraph& p, const ShapedParagraph& sp,
               const std::vector<std::uint32_t>& visual, std::uint32_t offset, TextLayout& out, LaidLine& line,
               float& caretX, bool& caretRightToLeft) {
    float pen = 0;
    std::uint32_t lastRead = 0;
    caretX = 0;
    caretRightToLeft = p.rightToLeft;
    for (std::size_t k = 0; k < visual.size();) {
        const std::uint32_t runIndex = sp.chars[visual[k]].run;
        const ShapedRun& run = sp.runs[runIndex];
        std::size_t next = k + 1;
        while (next < visual.size() && sp.chars[visual[next]].run == runIndex &&
               visual[next] == (run.rightToLeft ? visual[next - 1] - 1 : visual[next - 1] + 1))
            ++next;
        // The caret after the character read last, measured over the stretch's characters.
        float at = pen;
        for (std::size_t j = k; j < next; ++j) {
            const std::uint32_t i = visual[j];
            if (j == 0 || i >= lastRead) {
                lastRead = i;
                caretX = run.rightToLeft ? at : at + sp.chars[i].advance;
                caretRightToLeft = run.rightToLeft;
            }
            at += sp.chars[i].advance;
        }
        const std::uint32_t lo = std::min(visual[k], visual[next - 1]), hi = std::max(visual[k], visual[next - 1]);
        const auto [from, to] = glyphsOf(sp, run, lo, hi);
        for (std::size_t gi = from; gi < to; ++gi) {
            const ShapedGlyph& g = sp.glyphs[gi];
            if (g.glyph != 0 && !sp.chars[g.cluster].space) {
                out.glyphs.push_back({sp.shown[g.cluster], g.glyph, g.font, offset + p.source[g.cluster],
                                      run.rightToLeft, Vec2(pen + g.xOffset, -g.yOffset),
                                      cache.glyph(*g.font, style.pixelSize, g.glyph)});
            }
            pen += g.advance;
        }
        k = next;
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
        shapeRuns(cache, style, s.paragraph, 0, s.paragraph.size(), s.shaped);
        breakLines(s.shaped.chars, s.paragraph.text, boxSize.x, style.wrap, s.lines);
        for (const Range& r : s.lines) {
            const bool alone = s.lines.size() > 1 && breaksInsideAWord(s.shaped.chars, r);
            if (alone) shapeRuns(cache, style, s.paragraph, r.begin, r.end, s.line);
            text::reorderLine(s.paragraph, r.begin, r.end, s.visual);
            LaidLine line;
            line.baseline = out.metrics.ascender + float(out.lines.size()) * step;
            line.firstGlyph = out.glyphs.size();
            line.rightToLeft = s.paragraph.rightToLeft;
            placeLine(cache, style, s.paragraph, alone ? s.line : s.shaped, s.visual, static_cast<std::uint32_t>(at),
                      out, line, caretX, out.caretRightToLeft);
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
        if (caret + style.endRoom > boxSize.x)
            last.left -= std::ceil(caret + style.endRoom - boxSize.x);
        else if (caret - style.endRoom < 0)
            last.left += std::ceil(style.endRoom - caret);
    }
    out.caretX = last.left + caretX;
    for (const LaidLine& line : out.lines) {
        for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            LaidGlyph& lg = out.glyphs[i];
            lg.topLeft = Vec2(std::round(line.left + lg.topLeft.x + lg.info.left),
                              line.baseline + std::round(lg.topLeft.y) - lg.info.top);
        }
    }
    // Rasterising may have filled the atlas and started it over; the places read before then
    // are gone, so the layout is made again on the fresh pages.
    if (cache.generation() != generation) return layoutText(cache, style, text, boxSize);
    out.generation = generation;
    return out;
}

}  // namespace qv::render
