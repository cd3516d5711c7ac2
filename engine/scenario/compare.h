// Comparing a live value with the value a scenario expects: == != < <= > >=. Numbers compare
// as numbers (an int field against 0.5 too) with a float tolerance, since engine fields are
// single precision; strings compare byte by byte; enumeration members by their number;
// handles, flags and positions only for (in)equality.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflect/value.h"

namespace qv::scenario {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

std::optional<Op> opFromText(std::string_view text);
const char* opText(Op op);

// Two numbers this close are equal: single-precision rounding of the larger magnitude.
bool nearlyEqual(double a, double b);

struct Comparison {
    bool holds = false;
    std::string why;  // set when the two values cannot be compared at all
};

// `expected` has already been converted to the declared type of `actual` where one is known.
Comparison compareValues(const Value& actual, Op op, const Value& expected);

}  // namespace qv::scenario
