/*
 * Converts between UTF-8 bytes and code points and checks how bad input is handled in both
 * directions: it is replaced by U+FFFD and never stops the conversion. Decoded results are
 * compared as hex text, so a failure shows the code points.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include "tests/engine/services/text/text_test_util.h"

namespace qv::text {
namespace {

using testing::hex;

struct DecodeCase {
    const char* what;
    std::string bytes;
    const char* expected;  // hex code points
};

// A cut-off sequence that began well counts once: E2 82 before A gives one FFFD. E0 80 AF gives
// three, because 80 may not follow E0 and each byte then stands alone.
TEST(Utf8, DecodesWellFormedAndReplacesEachIllFormedSubpart) {
    const DecodeCase cases[] = {
        {"ascii", "Az", "0041 007A"},
        {"two, three and four bytes", "\xC3\xA9\xD9\x84\xE2\x82\xAC\xF0\x9F\x98\x80", "00E9 0644 20AC 1F600"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "0061 FFFD 0062"},
        {"lead byte that never starts a character", "\xC0\xFF", "FFFD FFFD"},
        {"overlong slash", "\xC0\xAF", "FFFD FFFD"},
        {"overlong three-byte form", "\xE0\x80\xAF", "FFFD FFFD FFFD"},
        {"surrogate", "\xED\xA0\x80", "FFFD FFFD FFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "FFFD FFFD FFFD FFFD"},
        // A truncated sequence is one replacement and does not eat the character after it.
        {"truncated three-byte form",
         "\xE2\x82"
         "A",
         "FFFD 0041"},
        {"truncated at the end", "\xF0\x9F\x98", "FFFD"},
        {"genuine replacement character", "\xEF\xBF\xBD", "FFFD"},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(hex(decodeUtf8(c.bytes)), c.expected) << c.what;
    }
}

TEST(Utf8, ValidityMatchesWhetherDecodingReplacedAnything) {
    EXPECT_TRUE(isValidUtf8(""));
    // Ends in a genuine U+FFFD, so looking for that character in the decoded text would not be a
    // test of validity.
    EXPECT_TRUE(isValidUtf8("\xD9\x84\xD8\xA7 \xEF\xBF\xBD"));
    EXPECT_FALSE(isValidUtf8("\xD9"));
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));
}

TEST(Utf8, EncodesAndRoundTripsAndReplacesUnencodableValues) {
    const std::u32string text = U"a\u00E9\u0644\uFEFB\U0001F600";
    EXPECT_EQ(decodeUtf8(encodeUtf8(text)), text);
    EXPECT_EQ(encodeUtf8(U"\u0644"), "\xD9\x84");

    // A surrogate and a value just past U+10FFFF, neither of which UTF-8 can encode.
    const char32_t bad[] = {0xD800, 0x110000};
    EXPECT_EQ(encodeUtf8(std::u32string_view(bad, 2)), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace qv::text
