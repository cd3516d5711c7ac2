// The strict JSON reader: positions of values and keys, decoding, and a table of refusals,
// each with the line and column a person editing the file would be sent to.
#include <gtest/gtest.h>

#include "engine/assets/json_document.h"

using namespace qv::assets;

namespace {

// Feeds small texts to parseJson and checks the values, positions and messages that come back.
// Texts that should parse go through parsed, which records a test failure with the position if
// they do not, and still returns the value so the caller can go on. Texts that should be refused
// go through failure, which folds the error into one "line:column: message" string that a table
// can compare. Positions start at 1 and count characters, not bytes, and the limits on size, depth
// and count are tested with the same helper.
JsonValue parsed(const std::string& text) {
    JsonValue v;
    JsonError e;
    EXPECT_TRUE(parseJson(text, v, e)) << e.line << ":" << e.column << ": " << e.message;
    return v;
}

// Returns the word "parsed" when the text is accepted, so a text that should have been refused
// shows up as a plain mismatch in the table.
std::string failure(const std::string& text, const JsonLimits& limits = {}) {
    JsonValue v;
    JsonError e;
    if (parseJson(text, v, e, limits)) return "parsed";
    return std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message;
}

}  // namespace

TEST(JsonDocument, KeepsTheLineAndColumnOfEveryValueAndKey) {
    // The text mixes \n and \r\n line ends, a tab and multi-byte letters, because each could shift
    // a position. The \r\n counts as one line break and the tab as one column.
    const JsonValue v = parsed("{\n  \"a\": [1, true],\n\t\"ü\": {\"b\": null},\r\n  \"c\": \"نعم\", \"d\": -2.5e1\n}");
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(v.line, 1);
    EXPECT_EQ(v.column, 1);
    const JsonMember* a = v.member("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->line, 2);
    EXPECT_EQ(a->column, 3);
    EXPECT_EQ(a->value.items[1].line, 2);
    EXPECT_EQ(a->value.items[1].column, 12);
    // Columns count characters: the two-byte key counts as one.
    const JsonValue* b = v.find("ü")->find("b");
    EXPECT_EQ(b->line, 3);
    EXPECT_EQ(b->column, 13);
    const JsonMember* d = v.member("d");
    EXPECT_EQ(d->line, 4);
    EXPECT_EQ(d->column, 15) << "after three Arabic letters, counted as three columns";
    EXPECT_DOUBLE_EQ(d->value.number, -25.0);
    // The value is whole, but it is written with a fraction and an exponent, and the spelling
    // decides whether a number counts as integral.
    EXPECT_FALSE(d->value.integral);
    EXPECT_EQ(d->value.text, "-2.5e1");
}

TEST(JsonDocument, DecodesEscapesNumbersAndTheByteOrderMark) {
    const JsonValue v = parsed(
        "\xEF\xBB\xBF[\"a\\\"b\\\\c\\/\\n\\t\\u00e9\\ud83d\\ude00\", 0, -0, 9223372036854775807, "
        "9223372036854775808, 1E2, 0.5, 1e-400]");
    ASSERT_EQ(v.items.size(), 8u);
    EXPECT_EQ(v.items[0].text, "a\"b\\c/\n\té\xF0\x9F\x98\x80");
    EXPECT_TRUE(v.items[1].integral);
    EXPECT_TRUE(v.items[2].integral);
    EXPECT_EQ(v.items[3].integer, INT64_MAX);
    EXPECT_FALSE(v.items[4].integral) << "past the 64-bit range the number stays a double";
    EXPECT_DOUBLE_EQ(v.items[4].number, 9223372036854775808.0);
    EXPECT_DOUBLE_EQ(v.items[5].number, 100.0);
    EXPECT_FALSE(v.items[5].integral);
    // Underflow is accepted, unlike overflow: 1e400 is refused in the table of errors below.
    EXPECT_EQ(v.items[7].number, 0.0) << "too small for a double reads as zero";
}

TEST(JsonDocument, RefusesWhatRfc8259RefusesAndWhatHostileInputTries) {
    struct Case {
        std::string text;
        const char* error;
    };
    // The column points at the place to edit. For a trailing comma that is the closing bracket,
    // for a string never closed its opening quote, and for a bad escape the backslash. In the
    // UTF-8 cases the message names a single byte when no sequence may start with it, and two
    // bytes when the second does not fit the first. The nesting case fails at column 65, on the
    // bracket that opens level 65.
    const Case cases[] = {
        {"", "1:1: the file is empty; expected a JSON value"},
        {"  \n ", "2:2: the file is empty; expected a JSON value"},
        {"{\"a\": 1,}", "1:9: a comma before '}' is not allowed (trailing comma)"},
        {"[1, 2,\n]", "2:1: a comma before ']' is not allowed (trailing comma)"},
        {"[1 2]", "1:4: unexpected '2' inside an array; expected ',' or ']'"},
        {"{\"a\" 1}", "1:6: unexpected '1'; expected ':' after an object key"},
        {"{a: 1}", "1:2: unexpected 'a'; expected an object key in double quotes"},
        {"{'a': 1}", "1:2: object keys must be strings in double quotes"},
        {"['a']", "1:2: strings must be in double quotes"},
        {"[1] // note", "1:5: comments are not allowed in JSON"},
        {"/* note */ []", "1:1: comments are not allowed in JSON"},
        {"{\"a\": 1, \"b\": 2, \"a\": 3}", "1:18: duplicate key \"a\" (first at line 1, column 2)"},
        {"[tru]", "1:2: unexpected 't'; expected a value (did you mean true?)"},
        {"[truex]", "1:6: unexpected 'x' after true"},
        {"[NaN]", "1:2: NaN and Infinity are not JSON numbers"},
        {"[01]", "1:3: a number may not have leading zeros"},
        {"[+1]", "1:2: a number may not start with '+'"},
        {"[.5]", "1:2: a number must start with a digit, not '.'"},
        {"[1.]", "1:4: expected a digit after the decimal point"},
        {"[1e]", "1:4: expected a digit in the exponent"},
        {"[-]", "1:3: expected a digit after '-'"},
        {"[1e400]", "1:2: the number 1e400 is out of range"},
        {"[\"a\\x\"]", "1:5: invalid escape \\x in a string"},
        {"[\"\\u12G4\"]", "1:7: a \\u escape needs four hexadecimal digits"},
        {"[\"\\ud800\"]", "1:3: a UTF-16 high surrogate in a \\u escape without its low half"},
        {"[\"\\udc00\"]", "1:3: a lone UTF-16 low surrogate in a \\u escape"},
        {"[\"\\u0000\"]", "1:3: the NUL character (\\u0000) is not allowed in a string"},
        {"[\"a\nb\"]", "1:4: a line break inside a string must be written as \\n"},
        {"[\"a\tb\"]", "1:4: the control character U+0009 must be escaped in a string"},
        {"[\"\xC0\xAF\"]", "1:3: invalid UTF-8 in a string (byte 0xC0)"},
        {"[\"\xE0\x80\xAF\"]", "1:3: invalid UTF-8 in a string (byte 0xE0 followed by byte 0x80)"},
        {"[\"\xED\xA0\x80\"]", "1:3: invalid UTF-8 in a string (byte 0xED followed by byte 0xA0)"},
        {"[\"\xF4\x90\x80\x80\"]", "1:3: invalid UTF-8 in a string (byte 0xF4 followed by byte 0x90)"},
        {"[\"\xE2\x82", "1:3: invalid UTF-8 in a string (a sequence cut short by the end of the file)"},
        {"[\"abc", "1:2: a string that is never closed"},
        {"{\"a\": [1, 2}", "1:12: unexpected '}' inside an array; expected ',' or ']'"},
        {"[1, 2", "1:6: unexpected end of the file inside an array; expected ',' or ']'"},
        {"{} {}", "1:4: unexpected '{' after the end of the JSON value"},
        {std::string(65, '[') + std::string(65, ']'), "1:65: arrays and objects are nested deeper than 64 levels"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.text), c.error) << c.text;

    EXPECT_EQ(parsed(std::string(64, '[') + std::string(64, ']')).kind, JsonKind::Array) << "64 levels are fine";
    JsonLimits small;
    small.maxValues = 3;
    small.maxStringBytes = 4;
    small.maxNumberChars = 3;
    // The byte limit sits in a set of its own: the ten bytes of ["abcdef"] would pass 8 and be
    // refused for size before the string limit was tested.
    JsonLimits tiny;
    tiny.maxBytes = 8;
    EXPECT_EQ(failure("[1, 2, 3, 4]", tiny), "1:1: the text is 12 bytes, more than the limit of 8");
    // The array counts as a value too: the array, 1 and 2 make three, so the 3 at column 6 is the
    // fourth and is refused.
    EXPECT_EQ(failure("[1,2,3]", small), "1:6: the document holds more than 3 values");
    EXPECT_EQ(failure("[\"abcdef\"]", small), "1:2: a string longer than 4 bytes");
    EXPECT_EQ(failure("[1234]", small), "1:2: a number longer than 3 characters");
}

TEST(JsonDocument, NamesValuesAndPathStepsForMessages) {
    EXPECT_EQ(describeJson(parsed("\"three\"")), "a string \"three\"");
    EXPECT_EQ(describeJson(parsed("3.5")), "the number 3.5");
    EXPECT_EQ(describeJson(parsed("[]")), "an array");
    EXPECT_EQ(describeJson(parsed("null")), "null");
    EXPECT_EQ(jsonPathKey("loadingSlider"), ".loadingSlider");
    // A key with a slash, a quote or a leading digit goes into brackets and quotes, so that the
    // path stays unambiguous; a plain name follows a dot.
    EXPECT_EQ(jsonPathKey("Buttons/Close"), "[\"Buttons/Close\"]");
    EXPECT_EQ(jsonPathKey("a\"b"), "[\"a\\\"b\"]");
    EXPECT_EQ(jsonPathKey("0x"), "[\"0x\"]");
}
