#pragma once
// Exact signs over the exercise's numbers as typed: every double is taken as
// the shortest decimal that reads back as it (0.1 for the double nearest
// 0.1), and a sum of products of such decimals is decided with no rounding,
// over the whole range of the doubles. The explanation decides with these
// whether a line passes through a vertex and how multipliers compare.

#include <array>
#include <cstdint>

namespace grafopt {

// A finite double as the shortest decimal that reads back as it: sign·m·10^e.
struct ShortDecimal {
  int sign = 0;         // 0 for a zero
  std::uint64_t m = 0;  // at most 17 digits
  int e = 0;
};
[[nodiscard]] ShortDecimal ToShortDecimal(double v);

// One term of a sum: sign · factors[0] · ... · factors[count - 1].
struct DecimalTerm {
  int sign = 1;
  int count = 0;  // 1 to 4
  std::array<double, 4> factors{};
};

// The sign (-1, 0 or 1) of the sum of `count` terms (at most 8), each factor
// taken as its shortest decimal. Requires: finite factors.
[[nodiscard]] int ExactDecimalSumSign(const DecimalTerm* terms, int count);

// The sign of the determinant of the rows (r[0], r[1], r[2]), each entry
// taken as its shortest decimal. Requires: finite entries.
[[nodiscard]] int ExactDecimalDet3Sign(const std::array<std::array<double, 3>, 3>& r);

}  // namespace grafopt
