/*
 * Runs text through the shaper and compares the result code point by code point, because
 * right-to-left strings are hard to judge by eye. One table serves two paths: shape() goes
 * straight to visual order, while prepare() writes the options into the characters and leaves the
 * ordering to a later shape() with kAsWritten. Both must end in the same code points. The
 * remaining tests cover bidi controls, ligature filler, text that must pass through, broken UTF-8
 * and digits.
 */
#include "engine/text/shaper.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/services/text/text_test_util.h"

namespace qv::text {
namespace {

using testing::hexOfUtf8;

constexpr ShapeOptions kArabic{};  // diacritics dropped, Arabic-Indic digits
// The digits are left at their default, so this still writes Arabic-Indic ones; kUrduDigits asks
// for the Urdu forms.
constexpr ShapeOptions kUrdu{.keepDiacritics = true};
constexpr ShapeOptions kWesternDigits{.digits = DigitForm::AsWritten};
constexpr ShapeOptions kUrduDigits{.keepDiacritics = true, .digits = DigitForm::ExtendedArabicIndic};

// One input in reading order and the output it must give; `what` is printed when the case fails.
struct ShapeCase {
    const char* what;
    const char* input;
    ShapeOptions options;
    const char* expected;  // visual order, left to right, as hex code points
};

// Expected forms are the presentation forms of Unicode (FE70..FEFF, FB50..FDFF); the first code
// point is the leftmost one on screen, so the word's last letter comes first.
const ShapeCase kCases[] = {
    {"isolated letter", "ب", kArabic, "FE8F"},
    {"joined word: initial, medial, final", "بيت", kArabic, "FE96 FEF4 FE91"},
    {"letter after a right-joining one starts anew", "دب", kArabic, "FE8F FEA9"},
    {"Latin run and digits keep reading order", "مرحبا Hello 123 عالم", kArabic,
     "FEE2 FEDF FE8E FECB 0020 0661 0662 0663 0020 0048 0065 006C 006C 006F 0020 "
     "FE8E FE92 FEA3 FEAE FEE3"},
    // European digits after a Latin word join its left-to-right run.
    {"Western digits when asked for", "مرحبا Hello 123 عالم", kWesternDigits,
     "FEE2 FEDF FE8E FECB 0020 0048 0065 006C 006C 006F 0020 0031 0032 0033 0020 "
     "FE8E FE92 FEA3 FEAE FEE3"},
    {"Arabic-Indic digits after a word", "صفحة 12", kArabic, "0661 0662 0020 FE94 FEA4 FED4 FEBB"},
    {"Urdu's own digits when asked for", "صفحة 12", kUrduDigits, "06F1 06F2 0020 FE94 FEA4 FED4 FEBB"},
    {"brackets are mirrored for the right-to-left reading", "(نص)", kArabic, "0028 FEBA FEE7 0029"},
    {"lam-alef standalone", "لا", kArabic, "FEFB"},
    {"lam-alef at the start of a word", "لاعب", kArabic, "FE90 FECB FEFB"},
    {"lam-alef in the middle of a word", "علاج", kArabic, "FE9D FEFC FECB"},
    {"lam-alef at the end of a word", "كلا", kArabic, "FEFC FEDB"},
    {"lam with alef hamza above, madda, hamza below", "لأ لآ لإ", kArabic, "FEF9 0020 FEF5 0020 FEF7"},
    {"Urdu keheh, heh goal, farsi yeh, noon ghunna", "کہیں", kUrdu, "FB9F FBFF FBA9 FB90"},
    {"Urdu heh goal isolated after waw", "وہ", kUrdu, "FBA6 FEED"},
    {"Urdu yeh barree final", "کے", kUrdu, "FBAF FB90"},
    {"harakat dropped", "بِسْمِ", kArabic, "FEE2 FEB4 FE91"},
    {"harakat kept, each after its letter", "بِسْمِ", kUrdu, "FEE2 0650 FEB4 0652 FE91 0650"},
    {"superscript alef is a haraka too", "هٰذا", kArabic, "FE8D FEAC FEEB"},
    {"harakat on lam still give the ligature", "كَلَّا", kUrdu, "FEFC 064E 0651 FEDB 064E"},
    {"harakat dropped before ligating", "لَا", kArabic, "FEFB"},
    {"a U+FEFF of the text itself stays", "\xEF\xBB\xBFلا", kArabic, "FEFB FEFF"},
    {"each line shaped on its own", "لا\nبيت", kArabic, "FEFB 000A FE96 FEF4 FE91"},
    {"a Latin line stays as it is, digits too", "Step 3\nلا 3", kArabic,
     "0053 0074 0065 0070 0020 0033 000A 0663 0020 FEFB"},
    {"empty lines stay", "\nب\n", kArabic, "000A FE8F 000A"},
    {"carriage return stays at the end of its line", "بيت\r\nب", kArabic, "FE96 FEF4 FE91 000D 000A FE8F"},
    {"invalid UTF-8 becomes U+FFFD", "\xFFب", kArabic, "FE8F FFFD"},
    {"a Hebrew line is laid out right to left", "שלום", kArabic, "05DD 05D5 05DC 05E9"},
};

// In "دب" the dal does not join to the letter after it, so the beh takes its isolated form FE8F
// instead of a final one, and it stands first because it is leftmost.
TEST(Shaper, ShapesEachCaseToTheExpectedCodePoints) {
    for (const ShapeCase& c : kCases) {
        const std::string out = shape(c.input, c.options);
        EXPECT_EQ(hexOfUtf8(out), c.expected) << c.what;
        EXPECT_TRUE(isValidUtf8(out)) << c.what;
    }
}

// A label with the text as written lays prepared text out the way the shaper would draw the
// raw text: the options are in the characters, the reading order is kept.
TEST(Shaper, PreparedTextShowsAsTheShapedTextInAPlainLabel) {
    for (const ShapeCase& c : kCases) {
        const std::string prepared = prepare(c.input, c.options);
        // For "صفحة 12" with kArabic, prepare turns 12 into ١٢ and keeps the order; shaping that
        // as written then gives 0661 0662 0020 and the word reversed, just as shaping the raw text
        // does.
        EXPECT_EQ(hexOfUtf8(shape(prepared, kAsWritten)), c.expected) << c.what;
        EXPECT_EQ(prepare(prepared, c.options), prepared) << c.what << ": preparing twice changes nothing";
    }
    EXPECT_EQ(prepare("مرحبا 12", kArabic), "مرحبا ١٢") << "still in reading order";
    EXPECT_EQ(prepare("Step 3", kArabic), "Step 3");
    // A right-to-left line that opens with a Latin word keeps reading from the right.
    const std::string latinFirst = "Umrah خطوة 1";
    // The expected text opens with an invisible right-to-left mark, U+200F. It stands before the
    // Latin U, which would otherwise be the first letter with a direction, so the line still reads
    // from the right when shaped with kAsWritten.
    EXPECT_EQ(prepare(latinFirst, kArabic), "‏Umrah خطوة ١");
    EXPECT_EQ(shape(prepare(latinFirst, kArabic), kAsWritten), shape(latinFirst, kArabic));
    EXPECT_NE(shape(latinFirst, kAsWritten), shape(latinFirst, kArabic));
}

// The controls are invisible in the literals: U+202E and U+202C around abc, U+200F before Umrah,
// U+2066 and U+2069 around Ali 5. They decide the order, but none may remain in the output.
TEST(Shaper, BidiControlsSteerTheOrderAndAreLeftOut) {
    const struct {
        const char* what;
        const char* input;
        const char* expected;
    } cases[] = {
        {"an override reverses Latin letters", "‮abc‬", "cba"},
        {"a right-to-left mark makes a Latin-first line read from the right", "‏Umrah لا", "ﻻ Umrah"},
        {"an isolate keeps a Latin name apart from the Arabic around it", "لا ⁦Ali 5⁩ لا", "ﻻ Ali 5 ﻻ"},
    };
    for (const auto& c : cases) EXPECT_EQ(shape(c.input, kAsWritten), c.expected) << c.what;
}

// Lam and alef merge into one character, and the slot of the second must go rather than hold
// U+FEFF. No input here contains U+FEFF, so one found in the output would come from shaping.
TEST(Shaper, NeverLeavesALigatureFiller) {
    for (const char* text : {"لا", "لاعب", "علاج", "كلا", "السلام عليكم", "لَا لِإِ"}) {
        for (const ShapeOptions& options : {kArabic, kUrdu}) {
            EXPECT_EQ(shape(text, options).find("\xEF\xBB\xBF"), std::string::npos) << text;
        }
    }
}

// The options act only where a line has right-to-left letters. Without them brackets are not
// mirrored, digits stay European even with kArabic, and the lone fatha (D9 8E) is kept although
// kArabic drops harakat.
TEST(Shaper, TextWithoutRightToLeftLettersPassesThroughUnchanged) {
    for (const char* text : {"", "Hello, world 42!", "(a) [b] <c>", "Line 1\nLine 2\r\n", "caf\xC3\xA9 \xE2\x82\xAC 5",
                             "\xD9\x8E alone"}) {
        for (const ShapeOptions& options : {kArabic, kUrdu, kWesternDigits}) {
            EXPECT_EQ(shape(text, options), text) << text;
        }
    }
}

TEST(Shaper, InvalidUtf8IsReplacedEvenWithoutArabic) {
    EXPECT_EQ(shape("a\xC3"), "a\xEF\xBF\xBD");
    // An encoded surrogate counts as three bad bytes, so it gives three replacements; the newline
    // survives and FF gives one more.
    EXPECT_EQ(shape("\xED\xA0\x80\n\xFF"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\n\xEF\xBF\xBD");
}

// Unlike shape(), which leaves "Step 3" alone, withDigits converts digits in purely Latin text
// too.
TEST(Shaper, DigitsAreWrittenInTheFormAskedForWhateverTheTextAroundThem) {
    EXPECT_EQ(withDigits("Lap 3/7", DigitForm::ArabicIndic), "Lap ٣/٧");
    EXPECT_EQ(withDigits("Lap 3/7", DigitForm::ExtendedArabicIndic), "Lap ۳/۷");
    EXPECT_EQ(withDigits("Lap 3/7", DigitForm::AsWritten), "Lap 3/7");
    EXPECT_EQ(withDigits("1\xFF", DigitForm::AsWritten), "1\xEF\xBF\xBD") << "well-formed whatever the form";
}

TEST(Shaper, LongParagraphKeepsEveryLetter) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "كتاب ";
    // Sizes are compared in code points, 500 times 5 or 2500, since presentation forms take more
    // bytes than the plain letters. The word has no lam-alef, which would lower the count.
    const std::string out = shape(text);
    // Four letters and a space per word; shaping maps letter to letter one for one.
    EXPECT_EQ(decodeUtf8(out).size(), decodeUtf8(text).size());
}

}  // namespace
}  // namespace qv::text
