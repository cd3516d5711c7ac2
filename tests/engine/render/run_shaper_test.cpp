// Run shaping as a label meets it: Urdu words come out in the Nastaliq face's own forms for Urdu
// (the glyphs HarfBuzz itself picks for the same text), the label's language picks a face's
// forms for that language, a line broken inside a word takes the forms of a word's end, and
// Nastaliq's lines neither overlap nor sit off their box's middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/text_layout.h"
#include "engine/text/font_registry.h"
#include "engine/text/utf8.h"
#include "tests/engine/render/harfbuzz_reference.h"

namespace qv::render {
namespace {

using testing::harfBuzzGlyphs;

const text::ShapeOptions kUrdu{
    .keepDiacritics = true, .digits = text::DigitForm::ExtendedArabicIndic, .language = "ur"};
const text::ShapeOptions kArabic{.language = "ar"};

class RunShaperTest : public ::testing::Test {
protected:
    TextStyle style(std::string_view font, const text::ShapeOptions& options, int px = 40) {
        TextStyle s = labelStyle(text::FontRegistry::instance().find(font).get(), px);
        s.shaping = options;
        return s;
    }
    static std::vector<std::uint32_t> glyphsOf(const TextLayout& t) {
        std::vector<std::uint32_t> out;
        for (const LaidGlyph& g : t.glyphs) out.push_back(g.glyphIndex);
        return out;
    }
    GlyphCache cache;
};

TEST_F(RunShaperTest, UrduWordsAreDrawnInTheNastaliqFacesOwnFormsForUrdu) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"heh goal at the start, then bari ye", "ہے"},
        {"heh goal in the middle", "رہنمائی"},
        {"two words, heh goal after a non-joining letter", "نشان دہی"},
        {"initial heh goal", "ہم"},
        {"medial heh goal", "کہنا"},
        {"final heh goal after a joining letter", "توجہ"},
        {"isolated heh goal", "وہ"},
        {"do-chashmi he in the middle", "پھر"},
        {"do-chashmi he at the end, initial heh goal", "ہاتھ"},
        {"bari ye after a joining letter", "لیے"},
        {"harakat kept", "مُسلِم"},
        {"a sentence with Urdu digits", "نماز کی ۲ رکعت"},
    };
    const auto nastaliq = text::FontRegistry::instance().find(text::kNastaliqFont);
    ASSERT_TRUE(nastaliq && nastaliq->isAvailable()) << "fonts-noto-core is installed by scripts/setup";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayout t = layoutText(cache, style(text::kNastaliqFont, kUrdu), c.text, {4000, 400});
        ASSERT_EQ(t.lines.size(), 1u);
        EXPECT_EQ(glyphsOf(t), harfBuzzGlyphs(*nastaliq, c.text, "ur"));
        for (const LaidGlyph& g : t.glyphs) {
            EXPECT_EQ(g.font, nastaliq.get());
            EXPECT_NE(g.glyphIndex, 0u);
        }
    }
    // The fault Urdu readers saw: heh goal drawn as do-chashmi he (ہے read as ھے).
    EXPECT_NE(glyphsOf(layoutText(cache, style(text::kNastaliqFont, kUrdu), "ہے", {4000, 400})),
              glyphsOf(layoutText(cache, style(text::kNastaliqFont, kUrdu), "ھے", {4000, 400})));
    EXPECT_NE(glyphsOf(layoutText(cache, style(text::kAmiriFont, kUrdu), "ہے", {4000, 400})),
              glyphsOf(layoutText(cache, style(text::kAmiriFont, kUrdu), "ھے", {4000, 400})));
}

TEST_F(RunShaperTest, TheLabelsLanguagePicksTheFacesFormsForIt) {
    // Amiri draws Urdu's 4, 6 and 7 apart from Persian's, for text said to be Urdu.
    const auto amiri = text::FontRegistry::instance().find(text::kAmiriFont);
    const std::string digits = "۴۶۷";
    const auto urdu = glyphsOf(layoutText(cache, style(text::kAmiriFont, kUrdu), digits, {4000, 400}));
    const auto arabic = glyphsOf(layoutText(cache, style(text::kAmiriFont, kArabic), digits, {4000, 400}));
    EXPECT_EQ(urdu, harfBuzzGlyphs(*amiri, digits, "ur", HB_DIRECTION_LTR));
    EXPECT_EQ(arabic, harfBuzzGlyphs(*amiri, digits, "ar", HB_DIRECTION_LTR));
    EXPECT_NE(urdu, arabic);
}

TEST_F(RunShaperTest, ALineBrokenInsideAWordEndsInTheFormsOfAWordsEnd) {
    // One word wider than the box: each of its lines is shaped as a word of its own.
    const std::string word = "مستشفياتهم";
    const auto amiri = text::FontRegistry::instance().find(text::kAmiriFont);
    const TextStyle s = style(text::kAmiriFont, kArabic);
    const TextLayout t = layoutText(cache, s, word, {measureLine(cache, s, word) * 0.6f, 400});
    ASSERT_EQ(t.lines.size(), 2u);
    const std::vector<std::uint32_t> all = glyphsOf(t);
    const auto lineGlyphs = [&](const LaidLine& line) {
        return std::vector<std::uint32_t>(all.begin() + std::ptrdiff_t(line.firstGlyph),
                                          all.begin() + std::ptrdiff_t(line.firstGlyph + line.glyphCount));
    };
    std::uint32_t cut = ~0u;
    for (std::size_t i = t.lines[1].firstGlyph; i < t.glyphs.size(); ++i) cut = std::min(cut, t.glyphs[i].source);
    const std::u32string letters = text::decodeUtf8(word);
    ASSERT_GT(cut, 0u);
    ASSERT_LT(cut, letters.size());
    EXPECT_EQ(lineGlyphs(t.lines[0]), harfBuzzGlyphs(*amiri, text::encodeUtf8(letters.substr(0, cut)), "ar"));
    EXPECT_EQ(lineGlyphs(t.lines[1]), harfBuzzGlyphs(*amiri, text::encodeUtf8(letters.substr(cut)), "ar"));

    // Unbroken, the same letters are joined to the rest of the word.
    std::vector<std::uint32_t> joined;
    for (const LaidGlyph& g : layoutText(cache, s, word, {4000, 400}).glyphs)
        if (g.source < cut) joined.push_back(g.glyphIndex);
    EXPECT_NE(joined, lineGlyphs(t.lines[0]));
}

// Whether any pixel is inked by a glyph of each of two lines.
bool inkOverlaps(const GlyphCache& cache, const TextLayout& t, const LaidLine& a, const LaidLine& b) {
    const auto coverage = [&](const LaidGlyph& g, int x, int y) {
        const int gx = x - int(g.topLeft.x), gy = y - int(g.topLeft.y);
        if (gx < 0 || gy < 0 || gx >= g.info.width || gy >= g.info.height) return 0;
        return int(
            cache.pages()[g.info.page].pixels[std::size_t(g.info.y + gy) * GlyphCache::kPageSize + g.info.x + gx]);
    };
    for (std::size_t i = a.firstGlyph; i < a.firstGlyph + a.glyphCount; ++i)
        for (std::size_t j = b.firstGlyph; j < b.firstGlyph + b.glyphCount; ++j) {
            const LaidGlyph &p = t.glyphs[i], &q = t.glyphs[j];
            const int x0 = int(std::max(p.topLeft.x, q.topLeft.x));
            const int x1 = int(std::min(p.topLeft.x + p.info.width, q.topLeft.x + q.info.width));
            const int y0 = int(std::max(p.topLeft.y, q.topLeft.y));
            const int y1 = int(std::min(p.topLeft.y + p.info.height, q.topLeft.y + q.info.height));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (coverage(p, x, y) > 96 && coverage(q, x, y) > 96) return true;
        }
    return false;
}

TEST_F(RunShaperTest, NastaliqLinesDoNotOverlapAndAOneLineLabelSitsInItsMiddle) {
    // Nastaliq climbs and falls far more than Naskh; its line is made for UI text.
    const char* paragraphs[] = {
        "یہ ایپ عمرے کے مناسک اہلِ سنت کے جمہور علما کے مطابق سکھاتی ہے اور جہاں مسالک میں اختلاف ہے وہاں "
        "اس کی نشان دہی کرتی ہے۔ اپنے عمرے کے لیے کسی قابلِ اعتماد عالم سے رہنمائی لیں۔",
        "آپ کی ساری پیش رفت، یعنی ستارے، پوائنٹس اور نام، مٹ جائے گی اور آغاز دوبارہ میقات سے ہوگا۔ کیا "
        "آپ جاری رکھنا چاہتے ہیں؟",
        "کچھ مناسک مردوں اور عورتوں کے لیے مختلف ہیں۔ اپنے مطابق انتخاب کریں تاکہ آپ کو درست طریقہ دکھایا جائے۔",
    };
    for (const char* paragraph : paragraphs)
        for (float width : {400.0f, 700.0f}) {
            const TextLayout t = layoutText(cache, style(text::kNastaliqFont, kUrdu, 34), paragraph, {width, 2000});
            ASSERT_GT(t.lines.size(), 1u);
            for (std::size_t l = 0; l + 1 < t.lines.size(); ++l)
                EXPECT_FALSE(inkOverlaps(cache, t, t.lines[l], t.lines[l + 1])) << paragraph << ", line " << l;
        }

    const float px = 40;
    for (const char* label : {"واپس", "جی ہاں", "زبان تبدیل کریں", "پروفائل", "رہنمائی کی آواز"}) {
        TextStyle s = style(text::kNastaliqFont, kUrdu, int(px));
        s.alignment = ui::TextAnchor::MiddleCenter;
        const float height = 3 * px;  // a button's room
        const TextLayout t = layoutText(cache, s, label, {800, height});
        float top = height, bottom = 0;
        for (const LaidGlyph& g : t.glyphs) {
            top = std::min(top, g.topLeft.y);
            bottom = std::max(bottom, g.topLeft.y + float(g.info.height));
        }
        EXPECT_NEAR((top + bottom) / 2, height / 2, 0.25f * px) << label;
    }
}

}  // namespace
}  // namespace qv::render
