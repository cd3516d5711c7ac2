// Reading and printing scenario values.
#include "engine/scenario/literal.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qv::scenario {
namespace {

// Reads scenario tokens into Literals and prints Literals back in written form. parseValue()
// handles the three numbers of a position itself and hands a single token to parseLiteral(), which
// tries the possible readings in a fixed order, with the bare word last. Scene paths and bare
// words are only recorded here; whether they exist is settled where the Literal is used.
bool isWord(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

}  // namespace

Literal Literal::member(std::string name) {
    Value v;
    v.kind = ValueKind::Enum;
    v.s = std::move(name);
    return Literal(std::move(v));
}

Literal Literal::objectAt(std::string scenePath) {
    // The value is an object reference that holds nothing yet; isPath() and text() go by the path
    // alone.
    Literal l(Value::object({}));
    l.path = std::move(scenePath);
    return l;
}

std::string Literal::text() const {
    if (isPath()) return path;
    if (value.kind == ValueKind::String) return quote(value.s);
    return value.toString();
}

bool parseInteger(std::string_view text, std::int64_t& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    // from_chars takes a minus sign but no plus, so the plus is stepped over here.
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), out);
    // The whole text must be used up and fit in 64 bits: "12a" stops early, and a number that is
    // too large sets ec.
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char c0 = text[0];
    // strtod also reads "inf", "nan" and hex floats: a scenario writes plain decimals only.
    if (!(std::isdigit(static_cast<unsigned char>(c0)) || c0 == '-' || c0 == '+' || c0 == '.')) return false;
    // The letter e stays allowed for exponents such as 1e3. A stray one, as in "1e", is caught
    // below because strtod stops before it.
    for (char c : text)
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') return false;
    // strtod needs a terminated string, which a string_view does not promise.
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // A number too large for a double, such as 1e999, comes out as infinity and is refused.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool parseLiteral(const Token& token, Literal& out, std::string& why) {
    const std::string& raw = token.raw;
    if (isQuotedString(raw)) {
        out = Literal(unquote(raw));
        return true;
    }
    // Quotes may stand inside a scene path, round a name with spaces, so a token that starts with
    // '/' is let through.
    if (raw.find('"') != std::string::npos && raw.front() != '/') {
        why = "'" + raw + "' is not a value (a string goes in double quotes as a whole)";
        return false;
    }
    std::int64_t i = 0;
    double d = 0;
    // The integer reading goes first because parseNumber() would accept 3 as well and make it a
    // Float. A whole number beyond 64 bits falls through and becomes a Float.
    if (parseInteger(raw, i))
        out = Literal(i);
    else if (parseNumber(raw, d))
        out = Literal(d);
    else if (raw == "true" || raw == "false")
        out = Literal(raw == "true");
    else if (raw == "none")
        out = Literal::none();
    else if (raw.front() == '/' && raw.size() > 1)
        out = Literal::objectAt(raw);
    else if (isWord(raw))
        out = Literal::member(raw);
    else {
        why = "'" + raw + "' is not a value (numbers, true, false, \"strings\", member names, none, /Scene/Paths)";
        return false;
    }
    return true;
}

bool parseValue(const std::vector<Token>& tokens, Literal& out, std::string& why) {
    if (tokens.empty()) {
        why = "a value is missing";
        return false;
    }
    // Three tokens can only be a position, so the first one that is not a number ends the reading
    // with an error that names it.
    if (tokens.size() == 3) {
        double xyz[3];
        for (int k = 0; k < 3; ++k) {
            if (!parseNumber(tokens[k].raw, xyz[k])) {
                why = "three values must be numbers (x y z); '" + tokens[k].raw + "' is not";
                return false;
            }
        }
        out = Literal(Vec3(xyz[0], xyz[1], xyz[2]));
        return true;
    }
    if (tokens.size() != 1) {
        why = "expected one value or three numbers (x y z), found " + std::to_string(tokens.size()) +
              " words: " + joinTokens(tokens);
        return false;
    }
    return parseLiteral(tokens[0], out, why);
}

}  // namespace qv::scenario
