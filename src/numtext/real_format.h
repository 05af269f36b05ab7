#pragma once
// Integers and reals as the short texts that lists, edits, graph and files
// show: a given number of significant digits, never a fixed number of
// decimals, "1.23E3"-style exponents, trailing zeros removed, "." as the
// decimal separator. Locale-independent; pure functions.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace grafopt {

[[nodiscard]] std::string IntToText(std::int32_t value);

// |x| in scientific form with 15 significant digits, |x| ~ D1.D2...D15 x 10^e,
// rounded half up on the exact decimal expansion of the double (a tie rounds
// away from zero). Zero gives fifteen zeros and e = 0. The formats below round
// these digits again to their own digit count. Requires: x finite.
struct DecimalDigits {
  std::array<char, 15> digits;  // '0'..'9'
  int exponent;
};
// The digits of doubles from 1e-13 to 1e15 come from one exact 128-bit
// product (real_format_fast.h); the same digits as RenderDigitsPlain.
[[nodiscard]] DecimalDigits RenderDigits(double x);
// RenderDigits by the reference way for every double: std::to_chars with
// its exact ties settled half up.
[[nodiscard]] DecimalDigits RenderDigitsPlain(double x);

// Compact form: integral values within 32 bits are written as integers;
// otherwise (integral values beyond 32 bits included) n significant digits,
// exponent notation below 0.1 and from 10^n on. The callers use n from 2
// to 14; a count outside 1..14 is clamped to it. A value that is not
// finite is written "inf", "-inf" or "nan".
[[nodiscard]] std::string RealToText(double x, int n);

// The longest text RealToText writes ("-1.2345678901234E-308" and shorter).
inline constexpr std::size_t kRealTextMaxSize = 24;
// Writes RealToText(x, n) at `at`, which has room for kRealTextMaxSize
// characters, and returns the end of the text. No allocation.
char* PutRealText(char* at, double x, int n);
// PutRealText by the reference way: the digits of RenderDigitsPlain, rounded
// to n by the general rule, where PutRealText takes the fast paths of
// real_format_fast.h (the same text, byte for byte).
char* PutRealTextPlain(char* at, double x, int n);
// Appends RealToText(x, n) to `out`.
void AppendRealText(std::string& out, double x, int n);

// Label form: n significant digits, plain notation while |exponent| < n.
// n and values that are not finite as for RealToText.
[[nodiscard]] std::string RealToLabelText(double x, int n);

// Text of the term c·v ("2x", "-y", "" for 0, "3" for v = "1"); leading
// blanks of v are dropped. Coefficients other than 0, 1, -1 are written by
// RealToText(c, 3).
[[nodiscard]] std::string CoefTerm(double c, std::string_view v);
// CoefTerm with "+" in front when c > 0.
[[nodiscard]] std::string SignedCoefTerm(double c, std::string_view v);

}  // namespace grafopt
