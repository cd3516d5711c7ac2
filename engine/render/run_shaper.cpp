// Run shaping in three passes over the characters: what each one shows and in which font, which
// script it belongs to, and the runs those make, each shaped by the text service. A character no
// font has is shown as one replacement mark; an emoji sequence (a picture made of several code
// points: skin tones, joiner sequences, flags) gets one mark for the whole picture, since that is
// what its reader sees as one character. The mark is U+FFFD from the first font that has it
// (DejaVu Sans does), so that it reads as "a character that cannot be shown here" rather than as
// the empty box a font's missing glyph draws. Spaces, punctuation, marks and invisible characters
// stay in the run of the letter before them, so that a word's joining and a line's runs are not
// cut at every space; a word is set in one face, the first that has all its letters.
#include "engine/render/run_shaper.h"

#include "engine/render/text_layout.h"
#include "engine/text/code_points.h"
#include "engine/text/glyph_run.h"
#include "engine/text/utf8.h"

namespace qv::render {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;
// Stands for a character that draws nothing and steers nothing: the shaper leaves it out.
constexpr char32_t kNothing = 0x200B;

bool isSpace(char32_t c) {
    return c == U' ' || c == 0x00A0 || c == U'\t';
}

// Nothing to draw and no room taken: control characters and the default ignorables (joiners,
// bidi marks and isolates, variation selectors...), whichever font would claim to have them.
bool drawsNothing(char32_t c) {
    return (c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F) || text::isDefaultIgnorable(c);
}

bool has(GlyphCache& cache, const text::Font* font, char32_t c) {
    return font && cache.glyphIndex(*font, c) != 0;
}

// The label's font, then the fallbacks: the first that has the character.
const text::Font* fontFor(GlyphCache& cache, const TextStyle& style, char32_t c) {
    if (has(cache, style.font, c)) return style.font;
    for (const text::Font* font : style.fallbacks)
        if (has(cache, font, c)) return font;
    return nullptr;
}

// The first of those fonts that has every visible character of the word [begin, end), so that a
// word is never set in two faces (its letters would not join); null when none has them all.
const text::Font* fontForWord(GlyphCache& cache, const TextStyle& style, const std::u32string& text, std::size_t begin,
                              std::size_t end) {
    const auto hasAll = [&](const text::Font* font) {
        if (!font) return false;
        for (std::size_t i = begin; i < end; ++i)
            if (!drawsNothing(text[i]) && !has(cache, font, text[i])) return false;
        return true;
    };
    if (hasAll(style.font)) return style.font;
    for (const text::Font* font : style.fallbacks)
        if (hasAll(font)) return font;
    return nullptr;
}

// Keeps an emoji sequence together across the code points that build it, so that the sequence
// gets at most one replacement mark.
struct Sequence {
    bool afterPicture = false;   // the last visible character was not a space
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

struct Scratch {
    std::vector<const text::Font*> fonts;
    std::vector<text::Script> scripts;
    std::vector<bool> hidden;
    std::vector<text::RunGlyph> runGlyphs;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// What each character shows, whether it shows at all, and the font of each visible one.
void pickShownAndFonts(GlyphCache& cache, const TextStyle& style, const text::BidiParagraph& p, std::size_t begin,
                       std::size_t end, ShapedParagraph& out, Scratch& s) {
    Sequence sequence;
    const text::Font* wordFont = nullptr;
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = p.text[i];
        char32_t& shown = out.shown[i];
        if (i == begin || isSpace(p.text[i - 1])) {
            std::size_t wordEnd = i;
            while (wordEnd < end && !isSpace(p.text[wordEnd])) ++wordEnd;
            wordFont = fontForWord(cache, style, p.text, i, wordEnd);
        }
        if (drawsNothing(c)) {
            sequence.invisible(c);
            s.hidden[i] = true;
            // Joiners and bidi controls go to the shaper, which lets them steer joining and
            // leaves them out; other controls are nothing to it.
            shown = text::isDefaultIgnorable(c) ? c : kNothing;
            continue;
        }
        const bool space = isSpace(c);
        out.chars[i].space = space;
        shown = c == U'\t' ? U' ' : c;
        // A space or a mark stays in the font of the letter before it when it can.
        const text::Font* before = i > begin ? s.fonts[i - 1] : nullptr;
        const text::Font* font = !space && wordFont ? wordFont
                                 : text::takesScriptOfNeighbours(text::scriptOf(shown)) && has(cache, before, shown)
                                     ? before
                                     : fontFor(cache, style, shown);
        bool folded = false;
        if (!font) {
            folded = sequence.continues(c);
            if (folded) {
                s.hidden[i] = true;
                shown = kNothing;
            } else {
                shown = text::kReplacementChar;
                font = fontFor(cache, style, shown);
                if (!font) font = fontFor(cache, style, shown = U'?');
            }
        }
        sequence.visible(c, space, folded);
        s.fonts[i] = font;
    }
    // Characters that draw nothing ride in the run of a neighbour, the one before them first.
    for (std::size_t i = begin + 1; i < end; ++i)
        if (s.hidden[i] && !s.fonts[i] && p.levels[i] == p.levels[i - 1]) s.fonts[i] = s.fonts[i - 1];
    for (std::size_t i = end - 1; i > begin; --i)
        if (s.hidden[i - 1] && !s.fonts[i - 1] && p.levels[i - 1] == p.levels[i]) s.fonts[i - 1] = s.fonts[i];
}

// Each character's script, neutral ones taking that of the letter before them (or, at the start,
// after them).
void resolveScripts(const ShapedParagraph& out, std::size_t begin, std::size_t end, Scratch& s) {
    text::Script last = text::kCommonScript;
    for (std::size_t i = begin; i < end; ++i) {
        const text::Script own = s.hidden[i] ? text::kInheritedScript : text::scriptOf(out.shown[i]);
        if (!text::takesScriptOfNeighbours(own)) last = own;
        s.scripts[i] = text::takesScriptOfNeighbours(own) ? last : own;
    }
    text::Script next = text::kCommonScript;
    for (std::size_t i = end; i-- > begin;) {
        if (s.scripts[i] == text::kCommonScript)
            s.scripts[i] = next;
        else
            next = s.scripts[i];
    }
}

}  // namespace

void shapeRuns(GlyphCache& cache, const TextStyle& style, const text::BidiParagraph& p, std::size_t begin,
               std::size_t end, ShapedParagraph& out) {
    const std::size_t n = p.size();
    out.chars.assign(n, ShapedChar{});
    out.shown.assign(p.text);
    out.glyphs.clear();
    out.runs.clear();
    if (begin >= end) return;
    Scratch& s = scratch();
    s.fonts.assign(n, nullptr);
    s.scripts.assign(n, text::kCommonScript);
    s.hidden.assign(n, false);
    pickShownAndFonts(cache, style, p, begin, end, out, s);
    resolveScripts(out, begin, end, s);

    const float px = float(style.pixelSize);
    for (std::size_t from = begin; from < end;) {
        std::size_t to = from + 1;
        while (to < end && p.levels[to] == p.levels[from] && s.fonts[to] == s.fonts[from] &&
               s.scripts[to] == s.scripts[from])
            ++to;
        ShapedRun run{from, to, out.glyphs.size(), 0, p.isRightToLeft(from)};
        const auto index = static_cast<std::uint32_t>(out.runs.size());
        for (std::size_t i = from; i < to; ++i) out.chars[i].run = index;
        if (const text::Font* font = s.fonts[from]) {
            s.runGlyphs.clear();
            text::shapeRun(*font,
                           {std::u32string_view(out.shown).substr(from, to - from), run.rightToLeft, s.scripts[from],
                            style.shaping.language},
                           s.runGlyphs);
            for (const text::RunGlyph& g : s.runGlyphs) {
                // A character that draws nothing joins the cluster of its neighbour and may open
                // it; the glyph belongs to the first character it shows.
                auto cluster = static_cast<std::uint32_t>(from + g.cluster);
                while (cluster + 1 < to && s.hidden[cluster]) ++cluster;
                out.glyphs.push_back({font, g.glyph, cluster, g.advance * px, g.xOffset * px, g.yOffset * px});
                out.chars[cluster].advance += g.advance * px;
                out.chars[cluster].clusterStart = true;
            }
        }
        run.glyphCount = out.glyphs.size() - run.firstGlyph;
        out.runs.push_back(run);
        from = to;
    }
}

}  // namespace qv::render
