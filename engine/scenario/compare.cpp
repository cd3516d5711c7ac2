// Comparison of scenario values.
#include "engine/scenario/compare.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace qv::scenario {
namespace {

// Parses comparison operators and decides whether one holds between two values. compareValues
// first asks deepEqual, whose answer alone settles == and != for values of whatever kinds;
// ordering then goes on only for two numeric values, taken as doubles, or two strings, and other
// pairs come back with a reason instead of a verdict. Numbers are equal by nearlyEqual on both
// routes, so <= and >= accept what == accepts while < and > refuse it. Nothing is remembered
// between calls.
bool isNumeric(const Value& v) {
    return v.kind == ValueKind::Int || v.kind == ValueKind::Float || v.kind == ValueKind::Enum;
}
double numberOf(const Value& v) {
    return v.kind == ValueKind::Float ? v.f : static_cast<double>(v.i);
}

// `equal` comes from the caller and outranks a < b, so the float tolerance applies to ordering
// too: 1.0000001 against 1.0 is within it, so > is false and >= is true.
template <class T>
bool ordered(Op op, const T& a, const T& b, bool equal) {
    switch (op) {
        case Op::Eq:
            return equal;
        case Op::Ne:
            return !equal;
        case Op::Lt:
            return !equal && a < b;
        case Op::Le:
            return equal || a < b;
        case Op::Gt:
            return !equal && b < a;
        case Op::Ge:
            return equal || b < a;
    }
    return false;
}

bool sameHandle(const Value& a, const Value& b) {
    // A destroyed target reads as none, like an empty handle.
    return Object::resolve(a.ref) == Object::resolve(b.ref);
}

bool deepEqual(const Value& a, const Value& b) {
    if (isNumeric(a) && isNumeric(b)) return nearlyEqual(numberOf(a), numberOf(b));
    // Null and a handle whose target is gone are both "none" and equal each other. This must come
    // before the kind check, which would call them different.
    const bool aNone = a.kind == ValueKind::Null || (a.kind == ValueKind::ObjectRef && !Object::resolve(a.ref));
    const bool bNone = b.kind == ValueKind::Null || (b.kind == ValueKind::ObjectRef && !Object::resolve(b.ref));
    if (aNone || bNone) return aNone == bNone;
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case ValueKind::Bool:
            return a.b == b.b;
        case ValueKind::String:
            return a.s == b.s;
        case ValueKind::ObjectRef:
            return sameHandle(a, b);
        case ValueKind::Vec3:
            return nearlyEqual(a.v.x, b.v.x) && nearlyEqual(a.v.y, b.v.y) && nearlyEqual(a.v.z, b.v.z);
        case ValueKind::Color:
            return nearlyEqual(a.c.r, b.c.r) && nearlyEqual(a.c.g, b.c.g) && nearlyEqual(a.c.b, b.c.b) &&
                   nearlyEqual(a.c.a, b.c.a);
        case ValueKind::Array:
            // The sizes are compared first because this form of std::equal takes no end for `b`
            // and would read past a shorter one.
            return a.items.size() == b.items.size() &&
                   std::equal(a.items.begin(), a.items.end(), b.items.begin(), deepEqual);
        case ValueKind::Record:
            return a.fields.size() == b.fields.size() &&
                   std::equal(a.fields.begin(), a.fields.end(), b.fields.begin(), [](const auto& x, const auto& y) {
                       return x.first == y.first && deepEqual(x.second, y.second);
                   });
        case ValueKind::Asset:
            return a.asset == b.asset;
        default:
            return false;
    }
}

}  // namespace

std::optional<Op> opFromText(std::string_view text) {
    if (text == "==") return Op::Eq;
    if (text == "!=") return Op::Ne;
    if (text == "<") return Op::Lt;
    if (text == "<=") return Op::Le;
    if (text == ">") return Op::Gt;
    if (text == ">=") return Op::Ge;
    return std::nullopt;
}

const char* opText(Op op) {
    switch (op) {
        case Op::Eq:
            return "==";
        case Op::Ne:
            return "!=";
        case Op::Lt:
            return "<";
        case Op::Le:
            return "<=";
        case Op::Gt:
            return ">";
        case Op::Ge:
            return ">=";
    }
    return "?";
}

// The tolerance is relative above magnitude 1 and a flat 1e-6 below it: 1000 and 1000.0005 are
// equal (0.0005 against 0.001), as are 0 and 0.0000005. NaN equals nothing, itself included.
bool nearlyEqual(double a, double b) {
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-6 * scale;
}

Comparison compareValues(const Value& actual, Op op, const Value& expected) {
    const bool equal = deepEqual(actual, expected);
    // Mismatched kinds are no error here: a string against a flag is simply unequal, so != holds
    // and `why` stays empty.
    if (op == Op::Eq || op == Op::Ne) return {op == Op::Eq ? equal : !equal, ""};
    if (isNumeric(actual) && isNumeric(expected)) {
        const double a = numberOf(actual), b = numberOf(expected);
        return {ordered(op, a, b, nearlyEqual(a, b)), ""};
    }
    if (actual.kind == ValueKind::String && expected.kind == ValueKind::String)
        return {ordered(op, actual.s, expected.s, equal), ""};
    return {false, std::string("values like ") + actual.toString() + " and " + expected.toString() +
                       " only compare with == and !="};
}

}  // namespace qv::scenario
