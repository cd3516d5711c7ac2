// The values a scenario writes: 3, -0.5, true, "text", a member name (Umraa), none, a scene
// object path (/Canvas/Panel) and three numbers for a position (1 0 2.5). The C++ harness takes
// the same values, built from plain C++ values.
//
//   h.expect("UmraSteps.currentStep", "==", 3);
//   h.expect("PlayTypeManager.currentPlayType", "==", Literal::member("Umraa"));
//   h.call("GameSceneManager.OpenScene", {"MainScne"});
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect/value.h"
#include "engine/scenario/lexer.h"

namespace qv::scenario {

struct Literal {
    // Int, Float, Bool, String, Vec3, Null (none), or Enum with only the member name set (a bare
    // word: checked against the enumeration of the field it meets).
    Value value;
    // Set for a scene object path: resolved to a handle where it is used.
    std::string path;

    Literal() = default;
    Literal(int x) : value(Value::integer(x)) {}
    Literal(std::int64_t x) : value(Value::integer(x)) {}
    Literal(double x) : value(Value::number(x)) {}
    Literal(bool x) : value(Value::boolean(x)) {}
    Literal(const char* s) : value(Value::string(s)) {}
    Literal(std::string s) : value(Value::string(std::move(s))) {}
    Literal(Vec3 v) : value(Value::vec3(v)) {}
    Literal(Value v) : value(std::move(v)) {}

    static Literal member(std::string name);
    static Literal none() { return Literal(Value::null()); }
    static Literal objectAt(std::string scenePath);

    bool isPath() const { return !path.empty(); }
    // As a scenario would write it.
    std::string text() const;
};

// One value from one token; false with `why` when the token is no value.
bool parseLiteral(const Token& token, Literal& out, std::string& why);
// One value from the tokens of a line: three numbers make a position, anything else must be a
// single token.
bool parseValue(const std::vector<Token>& tokens, Literal& out, std::string& why);

// Whole-token numbers: an integer ("12", "-3") or any finite number ("0.5", "1e3").
bool parseInteger(std::string_view text, std::int64_t& out);
bool parseNumber(std::string_view text, double& out);

}  // namespace qv::scenario
