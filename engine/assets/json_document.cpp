// The strict JSON reader's grammar: one recursive-descent pass over the text, on a cursor that
// tracks line and column as it goes (json_cursor.h, which also scans strings and numbers). Recursion is bounded by the
// depth limit, so hostile nesting cannot overflow the stack; each message names the problem as a person editing the
// file would see it.
#include "engine/assets/json_document.h"

#include <cctype>
#include <unordered_set>

#include "engine/assets/json_cursor.h"

namespace qv::assets {

// Turns JSON text into a tree of JsonValue, and offers lookups and wording for messages about that
// tree. parseJson checks the size and hands the text to a Parser, whose value() picks a routine by
// the first character; object() and array() call value() again for what they hold. The routines
// share one cursor, so each starts where the previous one stopped, and value() may peek at once
// because its callers have skipped space and ruled out the end of the text. A failure is thrown
// from wherever it is found and caught in parseJson.
const JsonMember* JsonValue::member(std::string_view key) const {
    for (const JsonMember& m : members)
        if (m.key == key) return &m;
    return nullptr;
}

// A missing key gives nullptr, while a key that holds JSON null gives a value of kind Null, so the
// two can be told apart. The pointer leads into `members` and lasts only until that vector
// changes.
const JsonValue* JsonValue::find(std::string_view key) const {
    const JsonMember* m = member(key);
    return m ? &m->value : nullptr;
}

namespace {

class Parser : JsonCursor {
public:
    using JsonCursor::JsonCursor;

    void document(JsonValue& out) {
        // skip() leaves the column alone, so the first character after the mark still stands at
        // column 1; advance() would count the mark as a character.
        if (rest().starts_with("\xEF\xBB\xBF")) skip(3);
        skipSpace();
        if (atEnd()) fail("the file is empty; expected a JSON value");
        value(out, 0);
        skipSpace();
        // A text holds exactly one value: "1 2" stops here, at the 2.
        if (!atEnd()) fail("unexpected " + shownByte(peek()) + " after the end of the JSON value");
    }

private:
    void skipSpace() {
        while (!atEnd()) {
            const unsigned char c = peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                advance();
            } else if (c == '/' && (rest().starts_with("//") || rest().starts_with("/*"))) {
                fail("comments are not allowed in JSON");
            } else {
                return;
            }
        }
    }

    void count() {
        // Containers and what they hold both count, keys do not. Exactly maxValues values pass;
        // the next one fails before its contents are read.
        if (++values_ > limits_.maxValues)
            fail("the document holds more than " + std::to_string(limits_.maxValues) + " values");
    }

    void value(JsonValue& out, int depth) {
        // Taken before anything is consumed, so the position is that of the value's first
        // character.
        out.line = line();
        out.column = column();
        count();
        const unsigned char c = peek();
        switch (c) {
            case '{':
                // The outermost container gets depth 1, so with maxDepth at 64, 64 nested brackets
                // pass and the 65th fails in enter().
                object(out, depth + 1);
                return;
            case '[':
                array(out, depth + 1);
                return;
            case '"':
                out.kind = JsonKind::String;
                string(out.text);
                return;
            case '\'':
                fail("strings must be in double quotes");
            case 't':
                literal("true", out, JsonKind::Bool, true);
                return;
            case 'f':
                literal("false", out, JsonKind::Bool, false);
                return;
            case 'n':
                literal("null", out, JsonKind::Null, false);
                return;
            case 'N':
            case 'I':
                fail("NaN and Infinity are not JSON numbers");
            default:
                break;
        }
        // '+' and '.' cannot begin a JSON number, yet they go to the number scanner rather than to
        // the general message below.
        if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) {
            number(out);
            return;
        }
        fail("unexpected " + shownByte(c) + "; expected a value (object, array, string, number, true, false or null)");
    }

    void literal(std::string_view word, JsonValue& out, JsonKind kind, bool b) {
        if (!rest().starts_with(word))
            fail("unexpected " + shownByte(peek()) + "; expected a value (did you mean " + std::string(word) + "?)");
        // Stepping with advance() rather than skip() keeps the column right for the check below
        // and for later messages.
        for (std::size_t i = 0; i < word.size(); ++i) advance();
        // "truex" must not read as true followed by garbage that a later message blames elsewhere.
        if (!atEnd() && std::isalnum(peek())) fail("unexpected " + shownByte(peek()) + " after " + std::string(word));
        out.kind = kind;
        out.boolean = b;
    }

    // Steps into an array or object; true when it closes at once ("[]", "{}").
    bool enter(JsonValue& out, JsonKind kind, char close, int depth) {
        // Checked before the bracket is passed, so the message points at the bracket that goes too
        // deep.
        if (depth > limits_.maxDepth)
            fail("arrays and objects are nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        out.kind = kind;
        advance();  // the opening bracket
        skipSpace();
        // The end of the text also gives false; the caller's loop reports it on its first check.
        if (atEnd() || peek() != close) return false;
        advance();
        return true;
    }

    // After a member or an item: true at the closing bracket, false after a comma.
    bool closes(char close, const char* inside) {
        skipSpace();
        const std::string expected = std::string("; expected ',' or '") + close + "'";
        if (atEnd()) fail(std::string("unexpected end of the file inside ") + inside + expected);
        if (peek() == close) {
            advance();
            return true;
        }
        if (peek() != ',') fail("unexpected " + shownByte(peek()) + " inside " + inside + expected);
        advance();
        // With the space after the comma gone, the caller's loop can test at once for the next key
        // or item, a trailing comma or the end.
        skipSpace();
        return false;
    }

    void object(JsonValue& out, int depth) {
        if (enter(out, JsonKind::Object, '}', depth)) return;
        // Small objects check duplicates by scanning; large ones keep a set, so that a hostile
        // object with many keys costs linear time.
        std::unordered_set<std::string> seen;
        for (;;) {
            if (atEnd()) fail("unexpected end of the file inside an object");
            // enter() has already dealt with "{}", so a '}' here can only follow a comma, as in
            // {"a":1,}.
            if (peek() == '}') fail("a comma before '}' is not allowed (trailing comma)");
            if (peek() != '"') {
                if (peek() == '\'') fail("object keys must be strings in double quotes");
                fail("unexpected " + shownByte(peek()) + "; expected an object key in double quotes");
            }
            JsonMember m;
            m.line = line();
            m.column = column();
            string(m.key);
            const JsonMember* dup = nullptr;
            // The first 16 members are checked by scanning. At the 17th the set is still empty, so
            // it takes the 16 earlier keys and then the new one; from there each key goes into
            // both set and vector, and the filling runs only once.
            if (out.members.size() < 16) {
                dup = out.member(m.key);
            } else {
                if (seen.empty())
                    for (const JsonMember& e : out.members) seen.insert(e.key);
                if (!seen.insert(m.key).second) dup = out.member(m.key);
            }
            // The cursor is already past the key, so the position saved in `m` is reported
            // instead.
            if (dup)
                failAt(m.line, m.column,
                       "duplicate key \"" + m.key + "\" (first at line " + std::to_string(dup->line) + ", column " +
                           std::to_string(dup->column) + ")");
            skipSpace();
            if (atEnd() || peek() != ':') {
                if (atEnd()) fail("unexpected end of the file; expected ':' after an object key");
                fail("unexpected " + shownByte(peek()) + "; expected ':' after an object key");
            }
            advance();
            skipSpace();
            if (atEnd()) fail("unexpected end of the file; expected a value after ':'");
            value(m.value, depth);
            // `dup` points into this vector, so it must not be used after the push, which may move
            // the members.
            out.members.push_back(std::move(m));
            if (closes('}', "an object")) return;
        }
    }

    void array(JsonValue& out, int depth) {
        if (enter(out, JsonKind::Array, ']', depth)) return;
        for (;;) {
            if (atEnd()) fail("unexpected end of the file inside an array");
            if (peek() == ']') fail("a comma before ']' is not allowed (trailing comma)");
            // The item is added first and filled in place. The reference stays valid because
            // nested calls add only to the item's own vectors.
            out.items.emplace_back();
            value(out.items.back(), depth);
            if (closes(']', "an array")) return;
        }
    }

    std::size_t values_ = 0;
};

}  // namespace

bool parseJson(std::string_view text, JsonValue& out, JsonError& error, const JsonLimits& limits) {
    out = JsonValue{};
    if (text.size() > limits.maxBytes) {
        error = JsonError{1, 1,
                          "the text is " + std::to_string(text.size()) + " bytes, more than the limit of " +
                              std::to_string(limits.maxBytes)};
        return false;
    }
    // Only JsonFailure is caught; std::bad_alloc passes through to the caller.
    try {
        Parser(text, limits).document(out);
        return true;
    } catch (const JsonFailure& f) {
        error = JsonError{f.line, f.column, f.message};
        // Drops the half-built tree, leaving a plain Null value.
        out = JsonValue{};
        return false;
    }
}

std::string describeJson(const JsonValue& v) {
    switch (v.kind) {
        case JsonKind::Null:
            return "null";
        case JsonKind::Bool:
            return v.boolean ? "true" : "false";
        case JsonKind::Number:
            return "the number " + v.text;
        case JsonKind::String: {
            std::string t = v.text.size() > 40 ? v.text.substr(0, 37) + "..." : v.text;
            return "a string \"" + t + "\"";
        }
        case JsonKind::Array:
            return "an array";
        case JsonKind::Object:
            return "an object";
    }
    return "a value";
}

std::string jsonPathKey(std::string_view key) {
    // An empty key or a leading digit takes the bracket form: "2x" gives ["2x"], while "name"
    // gives .name.
    bool plain = !key.empty() && !(key[0] >= '0' && key[0] <= '9');
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) plain = false;
    if (plain) return "." + std::string(key);
    std::string out = "[\"";
    for (char c : key) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"]";
}

}  // namespace qv::assets
