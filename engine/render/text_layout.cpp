// Text layout: glyph lookup with fallback fonts, greedy line breaking at spaces (from the right
// end for right-to-left lines), then alignment of the lines and of the block they make.
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/font_registry.h"
#include "engine/text/shaper.h"
#include "engine/text/utf8.h"

namespace qv::render {
namespace {

struct Resolved {
    char32_t codePoint;
    const text::Font* font;
    std::uint32_t glyph;
    float advance;
};

bool isSpace(char32_t c) { return c == U' ' || c == 0x00A0 || c == U'\t'; }
// Marks that take no room and have nothing to draw: the zero-width characters the shaper may
// leave behind, and control characters.
bool isInvisible(char32_t c) { return c < 0x20 || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF; }

std::vector<Resolved> resolve(GlyphCache& cache, const TextStyle& style, std::u32string_view line) {
    std::vector<Resolved> out;
    out.reserve(line.size());
    for (char32_t c : line) {
        if (isInvisible(c) && c != U'\t') continue;
        const char32_t shown = c == U'\t' ? U' ' : c;
        const text::Font* font = style.font;
        std::uint32_t glyph = font ? cache.glyphIndex(*font, shown) : 0;
        for (std::size_t i = 0; glyph == 0 && i < style.fallbacks.size(); ++i) {
            if (!style.fallbacks[i]) continue;
            if (std::uint32_t g = cache.glyphIndex(*style.fallbacks[i], shown)) {
                font = style.fallbacks[i];
                glyph = g;
            }
        }
        if (!font) continue;
        float advance = cache.glyph(*font, style.pixelSize, glyph).advance;
        if (!out.empty() && out.back().font == font)
            out.back().advance += cache.kerning(*font, style.pixelSize, out.back().glyph, glyph);
        out.push_back({c, font, glyph, advance});
    }
    return out;
}

struct Range {
    std::size_t begin, end;
};

// Greedy breaking in reading order over `order` (indices into glyphs, first read first).
std::vector<Range> breakGreedy(const std::vector<Resolved>& g, const std::vector<std::size_t>& order, float maxWidth) {
    std::vector<Range> lines;
    const std::size_t n = order.size();
    std::size_t start = 0;
    while (start < n) {
        float width = 0;
        std::size_t end = n, lastBreak = start;
        for (std::size_t i = start; i < n; ++i) {
            const Resolved& r = g[order[i]];
            if (isSpace(r.codePoint)) lastBreak = i;
            width += r.advance;
            if (width > maxWidth && i > start && !isSpace(r.codePoint)) {
                end = lastBreak > start ? lastBreak : i;
                break;
            }
        }
        lines.push_back({start, end});
        start = end;
        while (start < n && isSpace(g[order[start]].codePoint)) ++start;
    }
    if (lines.empty()) lines.push_back({0, 0});
    return lines;
}

// Lines of one paragraph, each a range of `g` in visual (left-to-right) order.
std::vector<Range> breakParagraph(const std::vector<Resolved>& g, float maxWidth, bool wrap) {
    const std::size_t n = g.size();
    if (!wrap || maxWidth <= 0) return {{0, n}};
    bool rtl = false;
    for (const Resolved& r : g) rtl = rtl || text::isRightToLeftLetter(r.codePoint);
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = rtl ? n - 1 - i : i;
    std::vector<Range> lines = breakGreedy(g, order, maxWidth);
    if (rtl)
        for (Range& r : lines) r = {n - r.end, n - r.begin};
    return lines;
}

// Where an anchor puts the lines: 0, a half or all of the free room to their left and above.
// The anchors run row by row, three to a row (upper, middle, lower; left, centre, right).
Vec2 shareOf(ui::TextAnchor a) {
    const int i = static_cast<int>(a);
    return {0.5f * float(i % 3), 0.5f * float(i / 3)};
}

}  // namespace

TextStyle labelStyle(const text::Font* font, int pixelSize) {
    // Held for the life of the process: the registry may replace its entries, but layouts keep
    // pointers to the fonts they used.
    static const auto amiri = text::FontRegistry::instance().find(text::kAmiriFont);
    static const auto dejaVu = text::FontRegistry::instance().find(text::kDejaVuSansFont);
    static const auto fallback = text::FontRegistry::instance().find(text::kDefaultFont);
    TextStyle style;
    style.font = font ? font : fallback.get();
    style.fallbacks = {amiri.get(), dejaVu.get()};
    style.pixelSize = pixelSize;
    return style;
}

float measureLine(GlyphCache& cache, const TextStyle& style, std::u32string_view line) {
    float width = 0;
    for (const Resolved& r : resolve(cache, style, line)) width += r.advance;
    return width;
}

TextLayout layoutText(GlyphCache& cache, const TextStyle& style, std::string_view shaped, Vec2 boxSize) {
    TextLayout out;
    const std::uint64_t generation = cache.generation();
    const text::Font* metricsFont = style.font ? style.font : (style.fallbacks.empty() ? nullptr : style.fallbacks[0]);
    if (metricsFont) out.metrics = cache.metrics(*metricsFont, style.pixelSize);
    const std::u32string all = text::decodeUtf8(shaped);
    const float step = out.metrics.lineHeight * style.lineSpacing;

    std::size_t at = 0;
    while (at <= all.size()) {
        std::size_t nl = all.find(U'\n', at);
        if (nl == std::u32string::npos) nl = all.size();
        const std::vector<Resolved> g = resolve(cache, style, std::u32string_view(all).substr(at, nl - at));
        for (const Range& r : breakParagraph(g, boxSize.x, style.wrap)) {
            LaidLine line;
            line.baseline = out.metrics.ascender + float(out.lines.size()) * step;
            line.firstGlyph = out.glyphs.size();
            float pen = 0;
            for (std::size_t i = r.begin; i < r.end; ++i) {
                const Resolved& c = g[i];
                if (!isSpace(c.codePoint)) {
                    LaidGlyph lg{c.codePoint, c.glyph, c.font, Vec2(pen, 0), cache.glyph(*c.font, style.pixelSize, c.glyph)};
                    out.glyphs.push_back(lg);
                }
                pen += c.advance;
            }
            line.width = pen;
            line.glyphCount = out.glyphs.size() - line.firstGlyph;
            out.width = std::max(out.width, pen);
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
        for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            LaidGlyph& lg = out.glyphs[i];
            lg.topLeft = Vec2(std::round(line.left + lg.topLeft.x + lg.info.left), line.baseline - lg.info.top);
        }
    }
    // Rasterising may have filled the atlas and started it over; the places read before then
    // are gone, so the layout is made again on the fresh pages.
    if (cache.generation() != generation) return layoutText(cache, style, shaped, boxSize);
    out.generation = generation;
    return out;
}

}  // namespace qv::render
