// A strict JSON reader for the engine's own data files (scenes, templates, data assets) that
// keeps the line and column of every value and key, so that a checker further on can say
// exactly where a file is wrong. It follows RFC 8259 to the letter (no comments, no trailing
// commas, no single quotes, no NaN) and adds what untrusted input needs: a duplicate key is an
// error, invalid UTF-8 and lone surrogates are refused, and the size, the nesting depth, the
// number of values and the length of strings and numbers are capped. Leans on nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::assets {

struct JsonLimits {
    std::size_t maxBytes = std::size_t{16} << 20;       // the whole text
    int maxDepth = 64;                                  // arrays and objects inside one another
    std::size_t maxValues = std::size_t{1} << 20;       // keeps a small file from filling memory
    std::size_t maxStringBytes = std::size_t{1} << 20;  // one string, after unescaping
    std::size_t maxNumberChars = 100;
};

enum class JsonKind : std::uint8_t { Null, Bool, Number, String, Array, Object };

struct JsonMember;

// Lines and columns count from 1; a column counts characters (code points), not bytes.
struct JsonValue {
    JsonKind kind = JsonKind::Null;
    bool boolean = false;
    // Numbers: `number` always; `integer` too when `integral` (written without fraction or
    // exponent and inside the 64-bit range).
    bool integral = false;
    int line = 0;
    int column = 0;
    double number = 0.0;
    std::int64_t integer = 0;
    std::string text;                 // String: the decoded text; Number: the number as written
    std::vector<JsonValue> items;     // Array
    std::vector<JsonMember> members;  // Object, in file order

    bool isNull() const { return kind == JsonKind::Null; }
    bool isObject() const { return kind == JsonKind::Object; }
    bool isArray() const { return kind == JsonKind::Array; }
    bool isString() const { return kind == JsonKind::String; }
    bool isNumber() const { return kind == JsonKind::Number; }
    bool isBool() const { return kind == JsonKind::Bool; }

    // Object members by key (keys are unique: the reader refuses duplicates).
    const JsonMember* member(std::string_view key) const;
    const JsonValue* find(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    int line = 0;  // where the key's opening quote stands
    int column = 0;
    JsonValue value;
};

struct JsonError {
    int line = 0;
    int column = 0;
    std::string message;
};

// Parses `text` into `out`. On failure returns false and says where and why in `error`;
// `out` is then left unspecified. A leading UTF-8 byte-order mark is skipped (RFC 8259 allows
// readers to ignore one). Never throws except std::bad_alloc.
bool parseJson(std::string_view text, JsonValue& out, JsonError& error, const JsonLimits& limits = {});

// For messages: `a string "abc"`, `the number 3.5`, `true`, `null`, `an array`, `an object`.
std::string describeJson(const JsonValue& v);

// A JSON-path step for a key: `.name` for plain identifiers, `["a key"]` otherwise.
std::string jsonPathKey(std::string_view key);

}  // namespace qv::assets
