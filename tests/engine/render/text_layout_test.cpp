// Text layout and fill shapes, without a window: lines break at the label's width with the
// words a reader meets first on the first line (for right-to-left text too, whose shaped
// lines run right to left), alignment places lines in the box, negative line spacing stacks
// lines upwards, and a fill amount shows the right share of an image.
#include <gtest/gtest.h>

#include "engine/render/fill_shape.h"
#include "engine/render/text_layout.h"
#include "engine/text/font_registry.h"
#include "engine/text/shaper.h"
#include "engine/text/utf8.h"

namespace qv::render {
namespace {

std::u32string withoutSpaces(std::string_view utf8) {
    std::u32string out;
    for (char32_t c : text::decodeUtf8(utf8))
        if (c != U' ') out.push_back(c);
    return out;
}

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

class TextLayoutTest : public ::testing::Test {
protected:
    TextStyle style(std::string_view font, int px, ui::TextAnchor align = ui::TextAnchor::UpperLeft) {
        TextStyle s = labelStyle(text::FontRegistry::instance().find(font).get(), px);
        s.alignment = align;
        return s;
    }
    GlyphCache cache;
};

TEST_F(TextLayoutTest, RightToLeftTextKeepsItsFirstWordOnTheFirstLine) {
    const std::string shaped = text::shape("سلام عليكم");
    const TextStyle s = style(text::kAmiriFont, 40);
    const float oneWord = measureLine(cache, s, text::decodeUtf8(text::shape("عليكم"))) + 8;
    const TextLayout t = layoutText(cache, s, shaped, {oneWord, 400});
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(lineText(t, 0), withoutSpaces(text::shape("سلام")));
    EXPECT_EQ(lineText(t, 1), withoutSpaces(text::shape("عليكم")));
    EXPECT_GT(t.lines[1].baseline, t.lines[0].baseline);
}

TEST_F(TextLayoutTest, LeftToRightTextBreaksAtSpacesInReadingOrder) {
    const TextStyle s = style(text::kDejaVuSansFont, 40);
    const float width = measureLine(cache, s, U"Free play") - 4;
    const TextLayout t = layoutText(cache, s, "Free play", {width, 400});
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(lineText(t, 0), U"Free");
    EXPECT_EQ(lineText(t, 1), U"play");
    // Line breaks in the text are kept, and an unbreakable word still fits by letters.
    EXPECT_EQ(layoutText(cache, s, "a\nb", {1000, 400}).lines.size(), 2u);
    EXPECT_GE(layoutText(cache, s, "Labbayk", {60, 400}).lines.size(), 2u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLinesInTheBox) {
    const Vec2 box{800, 200};
    const TextLayout c = layoutText(cache, style(text::kDejaVuSansFont, 40, ui::TextAnchor::MiddleCenter), "Umrah", box);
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

TEST_F(TextLayoutTest, GlyphsAFontLacksComeFromTheFallbackFonts) {
    // The Urdu heh goal, alone: DejaVu Sans has most Arabic forms but not this one.
    const std::string urdu = text::shape("ہ");
    ASSERT_EQ(text::decodeUtf8(urdu), U"\uFBA6");
    const TextLayout t = layoutText(cache, style(text::kDejaVuSansFont, 40), urdu, {800, 200});
    ASSERT_EQ(t.glyphs.size(), 1u);
    EXPECT_NE(t.glyphs[0].glyphIndex, 0u);
    EXPECT_EQ(t.glyphs[0].font->name(), "Amiri");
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
