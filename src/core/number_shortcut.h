#pragma once
// The fast way to the value of a short number text: the same double as
// ReadNumberPlain (parser.h), the reference, which reads every number with
// std::from_chars. tests/core/number_shortcut_test.cpp holds the two
// together.

#include <string_view>

namespace grafopt {

// The value of `digits`: decimal digits with at most one point in them
// (already checked), no sign, no exponent. Taken when the digits, leading
// zeros included, are at most 15: the whole number they make is below 10^15
// and so exact as a double, and so is 10^k for the k digits behind the
// point, and one IEEE division of the two gives the correctly rounded value,
// the one from_chars gives. False, leaving `value`, for any other text.
[[nodiscard]] bool ReadShortNumber(std::string_view digits, double& value);

}  // namespace grafopt
