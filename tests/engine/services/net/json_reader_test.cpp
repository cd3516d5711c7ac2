/*
 * Checks readJson on a valid reply and on its three kinds of refusal: nesting too deep, malformed
 * text and too many bytes. A refusal shows as a result that tests false with a message in error;
 * for nesting and syntax the tests also look for a log line that starts with the caller's label.
 * The tables sit right at the limits, so that an off-by-one in depth, size or column shows.
 */
#include "engine/net/json_reader.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

using qv::net::JsonLimits;
using qv::net::readJson;

namespace {

// The default inner value adds no level, so nested(2) is [[1]], exactly two deep.
std::string nested(int depth, std::string_view inner = "1") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

class JsonReaderTest : public ::testing::Test {
protected:
    void SetUp() override { qv::log::setEchoToStderr(false); }
};

TEST_F(JsonReaderTest, ReadsATranslationReply) {
    const std::string reply =
        R"([[["Yes","نعم",null,null,10]],null,"ar",null,null,null,1,[],[["ar"],null,[1],["ar"]]])";
    qv::net::JsonResult result = readJson(reply, "translation reply");
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ((*result.document)[0][0][0], "Yes");
    EXPECT_EQ((*result.document)[0][0][1], "نعم");
}

TEST_F(JsonReaderTest, NestingIsCappedAndStringsDoNotCount) {
    JsonLimits limits;  // 64 levels
    EXPECT_TRUE(readJson(nested(64), "test", limits));
    // Brackets and escaped quotes inside strings are text, not nesting.
    EXPECT_TRUE(readJson(nested(1, "\"" + std::string(200, '[') + "\\\"{{{{\""), "test", limits));
    // Objects and arrays count alike: two braces, a bracket and a brace make 4 levels, just within
    // the limit of 4, and the closers inside the string change nothing.
    EXPECT_TRUE(readJson(R"({"a":{"b":[{"c":"]]]}}}"}]}})", "test", JsonLimits{1 << 20, 4}));

    struct Case {
        std::string text;
        const char* where;
    };
    // In the second case the object is level 1, so the 64th bracket opens level 65; columns start
    // again after the line break, hence column 64.
    const Case tooDeep[] = {
        {nested(65), "at line 1, column 65"},
        {"{\"a\":\n" + nested(64), "at line 2, column 64"},
        // Far beyond any stack: refused by the scan, long before a parser could recurse.
        {std::string(1'000'000, '['), "at line 1, column 65"},
    };
    for (const Case& c : tooDeep) {
        qv::log::Capture log;
        qv::net::JsonResult result = readJson(c.text, "translation reply", limits);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, std::string("JSON nested deeper than 64 levels ") + c.where);
        EXPECT_TRUE(log.containsError("translation reply: JSON nested deeper than 64 levels"));
    }
}

TEST_F(JsonReaderTest, MalformedRepliesGiveLineAndColumnWithoutThrowing) {
    struct Case {
        std::string text;
        const char* where;
    };
    // Positions count from 1, and text that ends early is reported one past its end: "[1,2" has
    // four characters and gives column 5. Unmatched closers must come out as a parse error, not as
    // a nesting error.
    const Case cases[] = {
        {"", "line 1, column 1"},
        {"[1,2", "line 1, column 5"},
        {"[[[\"Yes\"\n,\n}", "line 3, column 1"},
        {"<html>Service Unavailable</html>", "line 1, column 1"},
        {"[\"\xff\"]", "line 1, column 3"},    // not UTF-8
        {"[1] trailing", "line 1, column 7"},  // nlohmann points past the token it read
        {"]]]", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        qv::log::Capture log;
        // Declared outside the macro because EXPECT_NO_THROW runs its statement in a scope of its
        // own.
        qv::net::JsonResult result;
        EXPECT_NO_THROW(result = readJson(c.text, "translation reply")) << c.text;
        EXPECT_FALSE(result) << c.text;
        EXPECT_EQ(result.error.rfind("JSON parse error at ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.where), std::string::npos) << c.text << " -> " << result.error;
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.containsError("translation reply: JSON parse error"));
    }
}

TEST_F(JsonReaderTest, TextOverTheSizeLimitIsRefused) {
    JsonLimits limits;
    limits.maxBytes = 10;
    // This text is exactly 10 bytes, so the limit is inclusive; one more digit makes 11.
    EXPECT_TRUE(readJson("[1,2,3,45]", "test", limits));
    qv::net::JsonResult result = readJson("[1,2,3,456]", "test", limits);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "JSON text of 11 bytes is larger than the limit of 10 bytes");
}

}  // namespace
