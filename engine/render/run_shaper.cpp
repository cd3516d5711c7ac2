// Run shaping with presentation forms: each character is looked up in the label's font, then in
// the fallbacks. Where no font has a character, one replacement mark stands for it; an emoji
// sequence (a picture made of several code points: skin tones, joiner sequences, flags) gets one
// mark for the whole picture, since that is what its reader sees as one character. The mark is
// U+FFFD from the first font that has it (DejaVu Sans does), so that it reads as "a character
// that cannot be shown here" rather than as the empty box a font's missing glyph draws.
#include "engine/render/run_shaper.h"

#include "engine/render/text_layout.h"
#include "engine/text/code_points.h"
#include "engine/text/utf8.h"

namespace qv::render {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

struct Found {
    const text::Font* font = nullptr;
    std::uint32_t glyph = 0;
};

Found find(GlyphCache& cache, const TextStyle& style, char32_t c) {
    if (style.font)
        if (std::uint32_t g = cache.glyphIndex(*style.font, c)) return {style.font, g};
    for (const text::Font* font : style.fallbacks)
        if (font)
            if (std::uint32_t g = cache.glyphIndex(*font, c)) return {font, g};
    return {};
}

bool isSpace(char32_t c) { return c == U' ' || c == 0x00A0 || c == U'\t'; }

// Nothing to draw and no room taken: control characters and the default ignorables (joiners,
// bidi marks and isolates, variation selectors...), whichever font would claim to have them.
bool drawsNothing(char32_t c) {
    return (c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F) || text::isDefaultIgnorable(c);
}

// Keeps an emoji sequence together across the code points that build it, so that the sequence
// gets at most one replacement mark.
struct Sequence {
    bool afterPicture = false;  // the last visible character was not a space
    bool joinerPending = false;  // a ZWJ followed it
    bool flagOpen = false;       // it was the first regional indicator of a flag

    // True when `c`, which no font has, belongs to the picture before it.
    bool continues(char32_t c) const {
        if (!afterPicture) return false;
        return joinerPending || text::isEmojiModifier(c) || (flagOpen && text::isRegionalIndicator(c));
    }
    void invisible(char32_t c) {
        // Variation selectors and tags are parts of the picture too; other controls end it.
        const bool part = c == kZeroWidthJoiner || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0020 && c <= 0xE007F);
        if (!part) afterPicture = false;
        joinerPending = joinerPending || c == kZeroWidthJoiner;
    }
    void visible(char32_t c, bool space, bool folded) {
        flagOpen = !space && text::isRegionalIndicator(c) && !(folded && flagOpen);
        afterPicture = !space;
        joinerPending = false;
    }
};

}  // namespace

void shapeRuns(GlyphCache& cache, const TextStyle& style, text::BidiParagraph& p, std::vector<ShapedChar>& out) {
    text::applyPresentationForms(p);
    out.assign(p.size(), ShapedChar{});
    Sequence sequence;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p.text[i];
        ShapedChar& s = out[i];
        if (drawsNothing(c)) {
            sequence.invisible(c);
            continue;
        }
        s.space = isSpace(c);
        s.shown = c == U'\t' ? U' ' : c;
        Found f = find(cache, style, s.shown);
        bool folded = false;
        if (!f.font) {
            folded = sequence.continues(c);
            if (!folded) {
                s.shown = text::kReplacementChar;
                f = find(cache, style, s.shown);
                if (!f.font) f = find(cache, style, s.shown = U'?');
            }
        }
        sequence.visible(c, s.space, folded);
        if (folded || !f.font) continue;
        s.font = f.font;
        s.glyph = f.glyph;
        s.advance = cache.glyph(*f.font, style.pixelSize, f.glyph).advance;
    }

    // Kerning pairs are read in the order the glyphs stand on screen.
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        ShapedChar& a = out[i];
        const ShapedChar& b = out[i + 1];
        if (!a.font || a.font != b.font || p.levels[i] != p.levels[i + 1]) continue;
        a.kern = p.isRightToLeft(i) ? cache.kerning(*a.font, style.pixelSize, b.glyph, a.glyph)
                                    : cache.kerning(*a.font, style.pixelSize, a.glyph, b.glyph);
    }
}

}  // namespace qv::render
