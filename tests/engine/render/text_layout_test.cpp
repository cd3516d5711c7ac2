// Text layout and fill shapes, without a window: lines break in reading order at the label's
// width and each line is then reordered for display, whatever mix of directions the text
// holds; alignment places lines in the box, negative line spacing stacks lines upwards, a
// field's one line shows its start or, while typed into, its end; invisible format controls
// draw nothing and a character no font has is one replacement mark; a fill amount shows the
// right share of an image.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/fill_shape.h"
#include "engine/render/text_layout.h"
#include "engine/text/code_points.h"
#include "engine/text/font_registry.h"
#include "engine/text/shaper.h"
#include "engine/text/utf8.h"

namespace qv::render {
namespace {

std::u32string lineText(const TextLayout& t, std::size_t line) {
    std::u32string out;
    const LaidLine& l = t.lines.at(line);
    for (std::size_t i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) out.push_back(t.glyphs[i].codePoint);
    return out;
}

float area(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) / 2;
}

// The words of a text, split at spaces, and for each code point the word it belongs to.
struct Words {
    std::vector<std::string> words;
    std::vector<std::size_t> wordOf;

    explicit Words(std::string_view utf8) {
        const std::u32string all = text::decodeUtf8(utf8);
        std::u32string word;
        for (char32_t c : all) {
            if (c == U' ') {
                if (!word.empty()) words.push_back(text::encodeUtf8(word));
                word.clear();
                wordOf.push_back(std::string::npos);  // spaces make no glyph
                continue;
            }
            word.push_back(c);
            wordOf.push_back(words.size());
        }
        if (!word.empty()) words.push_back(text::encodeUtf8(word));
    }
};

class TextLayoutTest : public ::testing::Test {
protected:
    TextStyle style(std::string_view font, int px, ui::TextAnchor align = ui::TextAnchor::UpperLeft) {
        TextStyle s = labelStyle(text::FontRegistry::instance().find(font).get(), px);
        s.alignment = align;
        return s;
    }
    GlyphCache cache;
};

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

struct WrapCase {
    const char* what;
    const char* text;
    text::ShapeOptions options;
    // Each line's words as a reader reads them, and as they stand on screen from left to right.
    std::vector<std::vector<std::string>> lines;
    std::vector<std::vector<std::string>> onScreen;
};

const text::ShapeOptions kArabic{};
const text::ShapeOptions kUrdu{
    .keepDiacritics = true, .digits = text::DigitForm::ExtendedArabicIndic, .language = "ur"};

const WrapCase kWrapCases[] = {
    {"Arabic with a Latin run across the break",
     "سلام عليكم one two three مرحبا",
     kArabic,
     {{"سلام", "عليكم", "one"}, {"two", "three", "مرحبا"}},
     {{"one", "عليكم", "سلام"}, {"مرحبا", "two", "three"}}},
    {"Urdu with digits",
     "نماز 2 رکعت اور 4 سجدے",
     kUrdu,
     {{"نماز", "2", "رکعت"}, {"اور", "4", "سجدے"}},
     {{"رکعت", "2", "نماز"}, {"سجدے", "4", "اور"}}},
    {"English with an Arabic name across the break",
     "Welcome to Umrah, مريم بنت أحمد and family",
     text::kAsWritten,
     {{"Welcome", "to", "Umrah,", "مريم"}, {"بنت", "أحمد", "and", "family"}},
     {{"Welcome", "to", "Umrah,", "مريم"}, {"أحمد", "بنت", "and", "family"}}},
    {"Arabic alone keeps its first words on the first line",
     "سلام عليكم ورحمة الله",
     kArabic,
     {{"سلام", "عليكم"}, {"ورحمة", "الله"}},
     {{"عليكم", "سلام"}, {"الله", "ورحمة"}}},
    {"Arabic UI text that opens with a Latin word reads from the right",
     "Umrah خطوة بخطوة",
     kArabic,
     {{"Umrah", "خطوة", "بخطوة"}},
     {{"بخطوة", "خطوة", "Umrah"}}},
    {"the same as written reads from its first letter",
     "Umrah خطوة بخطوة",
     text::kAsWritten,
     {{"Umrah", "خطوة", "بخطوة"}},
     {{"Umrah", "بخطوة", "خطوة"}}},
};

TEST_F(TextLayoutTest, MixedDirectionTextBreaksInReadingOrderAndReordersEachLine) {
    for (const WrapCase& c : kWrapCases) {
        SCOPED_TRACE(c.what);
        TextStyle s = style(text::kAmiriFont, 40);
        s.shaping = c.options;
        // As wide as the widest line: each line is full, since its next word would not fit.
        float width = 0;
        for (const auto& line : c.lines) width = std::max(width, measureLine(cache, s, joined(line)));
        width += 1;
        for (std::size_t i = 0; i + 1 < c.lines.size(); ++i)
            ASSERT_GT(measureLine(cache, s, joined(c.lines[i]) + " " + c.lines[i + 1].front()), width);

        const TextLayout t = layoutText(cache, s, c.text, {width, 1000});
        const Words words(c.text);
        ASSERT_EQ(t.lines.size(), c.lines.size());
        const std::u32string source = text::decodeUtf8(c.text);
        for (std::size_t l = 0; l < t.lines.size(); ++l) {
            std::vector<std::string> shown;
            std::vector<std::size_t> read;
            const LaidLine& line = t.lines[l];
            for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
                const LaidGlyph& g = t.glyphs[i];
                const std::size_t w = words.wordOf.at(g.source);
                if (shown.empty() || shown.back() != words.words[w]) shown.push_back(words.words[w]);
                if (std::find(read.begin(), read.end(), w) == read.end()) read.push_back(w);
                const char32_t written = source[g.source];
                if (written >= U'0' && written <= U'9')
                    EXPECT_EQ(g.codePoint, text::digitIn(c.options.digits, written));
            }
            std::sort(read.begin(), read.end());
            std::vector<std::string> reading;
            for (std::size_t w : read) reading.push_back(words.words[w]);
            EXPECT_EQ(reading, c.lines[l]) << "line " << l;
            EXPECT_EQ(shown, c.onScreen[l]) << "line " << l;
        }
    }
}

TEST_F(TextLayoutTest, LeftToRightTextBreaksAtSpacesInReadingOrder) {
    const TextStyle s = style(text::kDejaVuSansFont, 40);
    const float width = measureLine(cache, s, "Free play") - 4;
    const TextLayout t = layoutText(cache, s, "Free play", {width, 400});
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(lineText(t, 0), U"Free");
    EXPECT_EQ(lineText(t, 1), U"play");
    // Line breaks in the text are kept, and an unbreakable word still fits by letters.
    EXPECT_EQ(layoutText(cache, s, "a\nb", {1000, 400}).lines.size(), 2u);
    EXPECT_GE(layoutText(cache, s, "Labbayk", {60, 400}).lines.size(), 2u);
}

// A box just too narrow for the whole text: the line breaks at the ordinary space and the
// no-break spaces keep what they join on one line.
TEST_F(TextLayoutTest, NoBreakSpacesHoldWhatTheyJoinOnOneLine) {
    struct Case {
        const char* what;
        std::string_view font;
        const char* text;
        const char *first, *second;
    };
    const Case cases[] = {
        {"a number and its unit", text::kDejaVuSansFont, "Walk seven\u00A0laps", "Walk", "seven\u00A0laps"},
        {"a narrow one before a unit", text::kDejaVuSansFont, "Walk seven\u202Flaps", "Walk", "seven\u202Flaps"},
        {"a figure space in a number", text::kDejaVuSansFont, "Distance 1\u2007200\u00A0m", "Distance",
         "1\u2007200\u00A0m"},
        {"two of them in a row", text::kDejaVuSansFont, "Go to Bab\u00A0al\u00A0Salam", "Go to",
         "Bab\u00A0al\u00A0Salam"},
        {"Arabic, a number and its unit", text::kAmiriFont, "طف سبعة\u00A0أشواط", "طف", "سبعة\u00A0أشواط"},
        {"Arabic, a narrow one", text::kAmiriFont, "طف سبعة\u202Fأشواط", "طف", "سبعة\u202Fأشواط"},
        {"Urdu, a narrow one", text::kNastaliqFont, "طواف سات\u202Fچکر", "طواف", "سات\u202Fچکر"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextStyle s = style(c.font, 40);
        const TextLayout t = layoutText(cache, s, c.text, {measureLine(cache, s, c.text) - 4, 400});
        ASSERT_EQ(t.lines.size(), 2u);
        // Each line as the same words laid out on their own show it.
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(lineText(t, i), lineText(layoutText(cache, s, i ? c.second : c.first, {4000, 400}), 0))
                << "line " << i;
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLinesInTheBox) {
    const Vec2 box{800, 200};
    const TextLayout c =
        layoutText(cache, style(text::kDejaVuSansFont, 40, ui::TextAnchor::MiddleCenter), "Umrah", box);
    ASSERT_EQ(c.lines.size(), 1u);
    EXPECT_NEAR(c.lines[0].left, (box.x - c.lines[0].width) / 2, 1.0f);
    const float mid = (c.lines[0].baseline - c.metrics.ascender + c.lines[0].baseline - c.metrics.descender) / 2;
    EXPECT_NEAR(mid, box.y / 2, 1.0f);
    const TextLayout r = layoutText(cache, style(text::kDejaVuSansFont, 40, ui::TextAnchor::LowerRight), "Umrah", box);
    EXPECT_NEAR(r.lines[0].left + r.lines[0].width, box.x, 1.0f);
    EXPECT_NEAR(r.lines[0].baseline - r.metrics.descender, box.y, 1.0f);
}

TEST_F(TextLayoutTest, NegativeLineSpacingStacksEachLineAboveTheOneBefore) {
    TextStyle s = style(text::kAmiriFont, 40);
    s.lineSpacing = -1;
    const TextLayout t = layoutText(cache, s, "one\ntwo\nthree", {800, 600});
    ASSERT_EQ(t.lines.size(), 3u);
    EXPECT_LT(t.lines[1].baseline, t.lines[0].baseline);
    EXPECT_LT(t.lines[2].baseline, t.lines[1].baseline);
    EXPECT_GE(t.lines[2].baseline - t.metrics.ascender, -1.0f) << "the block still starts at the box's top";
}

TEST_F(TextLayoutTest, AFieldsLineShowsWhereReadingStartsAndWhileTypedItsEnd) {
    const Vec2 box{300, 100};
    const float room = 8;
    const struct {
        const char* what;
        const char* text;
        Overflow overflow;
    } cases[] = {
        {"a long Latin name from its start", "Aminah binti Abdullah al-Hashimi", Overflow::ShowStart},
        {"a long Arabic name from its start, at the right", "آمنة بنت عبد الله الهاشمي", Overflow::ShowStart},
        {"a long Latin name while typed", "Aminah binti Abdullah al-Hashimi", Overflow::ShowEnd},
        {"a long Arabic name while typed", "آمنة بنت عبد الله الهاشمي", Overflow::ShowEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextStyle s = style(text::kAmiriFont, 40, ui::TextAnchor::MiddleRight);
        s.wrap = false;
        s.overflow = c.overflow;
        s.endRoom = c.overflow == Overflow::ShowEnd ? room : 0;
        const TextLayout t = layoutText(cache, s, c.text, box);
        ASSERT_EQ(t.lines.size(), 1u);
        ASSERT_GT(t.width, box.x) << "the case must overflow";
        const auto first = std::min_element(t.glyphs.begin(), t.glyphs.end(),
                                            [](const LaidGlyph& a, const LaidGlyph& b) { return a.source < b.source; });
        const auto last = std::max_element(t.glyphs.begin(), t.glyphs.end(),
                                           [](const LaidGlyph& a, const LaidGlyph& b) { return a.source < b.source; });
        // Inside the box, but for the few pixels a letter's ink may reach past its pen position.
        const LaidGlyph& shown = c.overflow == Overflow::ShowStart ? *first : *last;
        const float ink = 5;
        EXPECT_GE(shown.topLeft.x, -ink);
        EXPECT_LE(shown.topLeft.x + float(shown.info.width), box.x + ink);
        if (c.overflow == Overflow::ShowEnd) {
            EXPECT_GE(t.caretX, room - 1);
            EXPECT_LE(t.caretX, box.x - room + 1);
        }
    }
    // A label that is no field keeps its alignment's place and runs out of its box.
    TextStyle label = style(text::kAmiriFont, 40, ui::TextAnchor::MiddleRight);
    label.wrap = false;
    const TextLayout spill = layoutText(cache, label, "Aminah binti Abdullah al-Hashimi", box);
    EXPECT_LT(spill.lines[0].left, 0.0f);
}

TEST_F(TextLayoutTest, InvisibleFormatControlsDrawNothingAndTakeNoRoom) {
    const struct {
        const char* what;
        const char* text;
        const char* sameAs;
    } cases[] = {
        {"isolates around a name", "Name: \u2067مريم\u2069!", "Name: مريم!"},
        {"first-strong isolate", "\u2068Aminah\u2069", "Aminah"},
        {"bidi marks", "\u200Fمريم\u200E", "مريم"},
        {"embedding and its end", "\u202AUmrah\u202C", "Umrah"},
        {"zero width joiner between Latin letters", "Um\u200Drah", "Umrah"},
        {"word joiner and soft hyphen", "Um\u2060ra\u00ADh", "Umrah"},
        {"a byte order mark", "\uFEFFUmrah", "Umrah"},
        {"a variation selector", "\u2764\uFE0F", "\u2764"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextStyle s = style(text::kAmiriFont, 40);
        const TextLayout with = layoutText(cache, s, c.text, {1000, 200});
        const TextLayout without = layoutText(cache, s, c.sameAs, {1000, 200});
        ASSERT_EQ(with.glyphs.size(), without.glyphs.size());
        for (std::size_t i = 0; i < with.glyphs.size(); ++i) {
            EXPECT_EQ(with.glyphs[i].codePoint, without.glyphs[i].codePoint) << i;
            EXPECT_NE(with.glyphs[i].glyphIndex, 0u) << i;
            EXPECT_EQ(with.glyphs[i].topLeft.x, without.glyphs[i].topLeft.x) << i;
        }
        EXPECT_EQ(with.width, without.width);
    }
    // Joiners between Arabic letters still steer joining, and are drawn as nothing.
    const TextLayout zwnj = layoutText(cache, style(text::kAmiriFont, 40), "می\u200Cخواہم", {1000, 200});
    for (const LaidGlyph& g : zwnj.glyphs) {
        EXPECT_FALSE(text::isDefaultIgnorable(g.codePoint));
        EXPECT_NE(g.glyphIndex, 0u);
    }
}

TEST_F(TextLayoutTest, ACharacterNoFontHasIsOneReplacementMarkPerPicture) {
    const struct {
        const char* what;
        const char* text;
        int marks;
    } cases[] = {
        {"an emoji after a name", "Aminah \U0001F642", 1},
        {"an emoji with a skin tone", "\U0001F44D\U0001F3FD", 1},
        {"a family joined by ZWJ", "\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},
        {"a flag of two regional indicators", "\U0001F1F8\U0001F1E6", 1},
        {"two pictures", "\U0001F54B \U0001F54B", 2},
        {"two flags side by side", "\U0001F1F8\U0001F1E6\U0001F1EE\U0001F1E9", 2},
        {"an emoji a font has", "\U0001F600", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayout t = layoutText(cache, style(text::kAmiriFont, 40), c.text, {1000, 200});
        int marks = 0;
        for (const LaidGlyph& g : t.glyphs) {
            EXPECT_NE(g.glyphIndex, 0u) << "no empty box";
            marks += g.codePoint == text::kReplacementChar;
        }
        EXPECT_EQ(marks, c.marks);
        EXPECT_FALSE(t.glyphs.empty());
    }
}

TEST_F(TextLayoutTest, GlyphsAFontLacksComeFromTheFallbackFontsAWordFromOneFace) {
    // The Urdu heh goal, alone: DejaVu Sans does not have it.
    const TextLayout alone = layoutText(cache, style(text::kDejaVuSansFont, 40), "ہ", {800, 200});
    ASSERT_EQ(alone.glyphs.size(), 1u);
    EXPECT_EQ(alone.glyphs[0].codePoint, 0x06C1u);
    EXPECT_EQ(alone.glyphs[0].font->name(), "Amiri");
    EXPECT_EQ(alone.glyphs[0].glyphIndex, FT_Get_Char_Index(alone.glyphs[0].font->face(), 0x06C1));
    // A word the label's font has only in part is set whole in the fallback, so that its letters
    // join; the words around it stay in the label's font.
    const TextLayout mixed = layoutText(cache, style(text::kDejaVuSansFont, 40), "Name: کہیں مريم", {800, 200});
    const std::u32string urduWord = U"کہیں";
    for (const LaidGlyph& g : mixed.glyphs) {
        const bool inUrduWord = g.source >= 6 && g.source < 6 + urduWord.size();
        EXPECT_EQ(g.font->name(), inUrduWord ? "Amiri" : "DejaVuSans") << std::hex << unsigned(g.codePoint);
    }
}

// A bracket-like character (the switchers' arrows, parentheses) is drawn mirrored exactly when
// its paragraph reads it right to left. A label holding only such a character has no letter to
// take a direction from and reads left to right in every language, so the right-to-left copy of
// a switcher gets the arrow it names; beside Arabic letters, or after a right-to-left mark, it
// turns round once (never twice: the shaper and the bidi step must not both mirror it).
struct MirrorCase {
    const char* what;
    const char* text;
    text::ShapeOptions options;
    // The characters whose glyphs stand on screen, left to right.
    std::u32string drawn;
};

const MirrorCase kMirrorCases[] = {
    {"a previous arrow, as written", "‹", text::kAsWritten, U"‹"},
    {"a next arrow, as written", "›", text::kAsWritten, U"›"},
    {"the arrows of the right-to-left copy, in an Arabic label", "›", kArabic, U"›"},
    {"the same in an Urdu label", "‹", kUrdu, U"‹"},
    {"both arrows in one neutral line", "‹ ›", kArabic, U"‹›"},
    {"an arrow after a right-to-left mark", "\u200F‹", text::kAsWritten, U"›"},
    {"an arrow in a right-to-left isolate", "\u2067›\u2069", text::kAsWritten, U"‹"},
    {"an arrow after an Arabic word", "التالي ›", kArabic, U"‹التالي"},
    {"parentheses round an Arabic word", "(نعم)", kArabic, U"(نعم)"},
};

TEST_F(TextLayoutTest, ABracketLikeCharacterMirrorsOnlyWhereItsParagraphReadsFromTheRight) {
    const text::Font& dejaVu = *text::FontRegistry::instance().find(text::kDejaVuSansFont);
    const std::set<std::uint32_t> brackets{cache.glyphIndex(dejaVu, U'‹'), cache.glyphIndex(dejaVu, U'›'),
                                           cache.glyphIndex(dejaVu, U'('), cache.glyphIndex(dejaVu, U')')};
    const auto drawn = [&](const MirrorCase& c) {
        TextStyle s = style(text::kDejaVuSansFont, 64, ui::TextAnchor::MiddleCenter);
        s.shaping = c.options;
        const TextLayout t = layoutText(cache, s, c.text, {140, 140});
        std::vector<LaidGlyph> onScreen = t.glyphs;
        std::sort(onScreen.begin(), onScreen.end(),
                  [](const LaidGlyph& a, const LaidGlyph& b) { return a.topLeft.x < b.topLeft.x; });
        std::vector<std::uint32_t> glyphs;
        for (const LaidGlyph& g : onScreen)
            if (brackets.count(g.glyphIndex)) glyphs.push_back(g.glyphIndex);
        return glyphs;
    };
    // Each case twice, after every other: a word shaped in one direction is remembered, and must
    // not be handed out for the other.
    for (int round = 0; round < 2; ++round) {
        for (const MirrorCase& c : kMirrorCases) {
            SCOPED_TRACE(c.what);
            std::vector<std::uint32_t> expected;
            for (char32_t ch : c.drawn)
                if (ch == U'‹' || ch == U'›' || ch == U'(' || ch == U')')
                    expected.push_back(cache.glyphIndex(dejaVu, ch));
            EXPECT_EQ(drawn(c), expected);
        }
    }
}

TEST_F(TextLayoutTest, AFillAmountShowsItsShareOfTheImage) {
    const PixelRect r{10, 20, 200, 100};
    const float whole = r.width * r.height;
    EXPECT_TRUE(fillPolygon(r, ui::FillMethod::Horizontal, 0).empty());
    EXPECT_NEAR(area(fillPolygon(r, ui::FillMethod::Horizontal, 0.3f)), 0.3f * whole, 1);
    EXPECT_NEAR(area(fillPolygon(r, ui::FillMethod::Vertical, 0.5f)), 0.5f * whole, 1);
    EXPECT_NEAR(area(fillPolygon(r, ui::FillMethod::Radial360, 0.25f)), 0.25f * whole, 1);
    EXPECT_NEAR(area(fillPolygon(r, ui::FillMethod::Radial360, 0.5f)), 0.5f * whole, 1);
    EXPECT_NEAR(area(fillPolygon(r, ui::FillMethod::Radial360, 1.0f)), whole, 1);
    // A quarter turn from twelve o'clock covers the top-right quarter.
    for (Vec2 p : fillPolygon(r, ui::FillMethod::Radial360, 0.25f)) {
        EXPECT_GE(p.x, r.center().x - 0.01f);
        EXPECT_LE(p.y, r.center().y + 0.01f);
    }
}

}  // namespace
}  // namespace qv::render
