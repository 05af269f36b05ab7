#pragma once
// The fast way to the value of a short number text: the same double as
// ReadNumberPlain (parser.h), the reference, which reads every number with
// std::from_chars. tests/core/number_shortcut_test.cpp holds the two
// together.

#include <cstdint>
#include <string_view>

namespace grafopt {

inline constexpr double kShortPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The value of a number of `count` decimal digits, leading zeros included,
// that make the whole number `whole`, `behindPoint` of them behind the
// point. Taken when count is at most 15: the whole number is below 10^15
// and so exact as a double, and so is 10^behindPoint, and one IEEE division
// of the two gives the correctly rounded value, the one from_chars gives.
// False, leaving `value`, for more digits (`whole` is then not read).
[[nodiscard]] inline bool ShortNumberValue(std::uint64_t whole, int count, int behindPoint,
                                           double& value) {
  if (count > 15) return false;
  const auto w = static_cast<double>(whole);
  value = behindPoint > 0 ? w / kShortPow10[behindPoint] : w;
  return true;
}

// ShortNumberValue of `digits`: decimal digits with at most one point in
// them (already checked), no sign, no exponent.
[[nodiscard]] bool ReadShortNumber(std::string_view digits, double& value);

}  // namespace grafopt
