#include "engine/net/url_escape.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeUrl, EncodesEveryByteButTheUnreservedOnes) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"", ""},
        {"Yes_Text", "Yes_Text"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"&", "%26"},
        {"=", "%3D"},
        {"?", "%3F"},
        {"#", "%23"},
        {"%", "%25"},
        {"+", "%2B"},
        {"a b/c", "a%20b%2Fc"},
        // Arabic is encoded byte by byte from UTF-8.
        {"نعم", "%D9%86%D8%B9%D9%85"},
        {"السلام عليكم", "%D8%A7%D9%84%D8%B3%D9%84%D8%A7%D9%85%20%D8%B9%D9%84%D9%8A%D9%83%D9%85"},
        // Urdu's heh goal (U+06C1), a three-byte letter (U+FEFB) and an emoji of four bytes.
        {"ہ", "%DB%81"},
        {"ﻻ", "%EF%BB%BB"},
        {"🕋", "%F0%9F%95%8B"},
    };
    for (const Case& c : cases) EXPECT_EQ(qv::net::escapeUrl(c.text), c.escaped) << c.text;
}

TEST(EscapeUrl, KeepsEmbeddedNulAndBytesThatAreNotUtf8) {
    using namespace std::string_view_literals;
    EXPECT_EQ(qv::net::escapeUrl("a\0b"sv), "a%00b");
    EXPECT_EQ(qv::net::escapeUrl("\xff\x80"sv), "%FF%80");
}

}  // namespace
