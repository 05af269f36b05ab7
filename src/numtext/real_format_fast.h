#pragma once
// The fast paths of the number formats: a whole number found with one
// 64-bit truncation, the fifteen rendered digits of a double from one
// 128-bit product, three significant digits from one double product, and
// three-digit mantissas from one table entry. Each gives the same digits and
// text as its plain reference in real_format.cpp (RenderDigitsPlain,
// PutRealTextPlain), which is how the method reads;
// tests/numtext/real_format_test.cpp holds them together. Internal to
// numtext, but for three_digit_text.h, which inlines the three-digit texts
// into their callers.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "numtext/digit_text.h"
#include "numtext/real_format.h"

namespace grafopt::numtext_detail {

// True, with the number in `whole`, when x is a whole number within 32 bits
// signed (-0 as 0), as PutRealTextPlain's test of the range and of the
// truncation tells. With SSE2 one truncation to 32 bits answers both: it
// gives the lowest int32 for what does not fit (NaN included), which
// converts back to x only for x = -2^31, which fits.
[[gnu::always_inline]] inline bool WholeWithin32Bits(double x, std::int32_t& whole) {
#if defined(__SSE2__)
  const int w = _mm_cvttsd_si32(_mm_set_sd(x));
  if (static_cast<double>(w) != x) return false;
  whole = w;
  return true;
#else
  if (!(x >= -2147483648.0 && x <= 2147483647.0)) return false;
  whole = static_cast<std::int32_t>(x);  // truncates towards zero
  return static_cast<double>(whole) == x;
#endif
}

// Exact rendering for 1e-13 <= ax < 1e15, the sizes that exercises produce:
// with ax = m * 2^q and k = 14 - e, ax * 10^k = m * 5^k * 2^(q+k) is an
// exact 128-bit product shifted right, and the first bit shifted out decides
// half up. Gives the fifteen digits as one integer in [10^14, 10^15).
// Returns false outside that range. With `carryToCaller` a rounding up to
// 10^15 is left as it is (the caller's own rounding treats 10^15 with e as
// 10^14 with e + 1).
template <bool carryToCaller = false>
[[gnu::always_inline]] inline bool RenderWholeInRange(double ax, std::uint64_t& digits,
                                                      int& exponent) {
  const auto bits = std::bit_cast<std::uint64_t>(ax);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0) return false;  // subnormal
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int q = biased - 1075;
  // floor(log2 ax) * log10(2), rounded down: the exponent or one below it.
  int e = ((biased - 1023) * 78913) >> 18;
  if (e < -13 || e > 14) return false;
  const int k = 14 - e;
  const unsigned __int128 product = static_cast<unsigned __int128>(m) * kPow5[k];
  const int shift = -(q + k);
  if (shift <= 0 || shift >= 128) return false;
  // The whole part and the first bit behind it; e is at most one below the
  // exponent, so the whole part is below 10^16 and all of it fits.
  const auto withHalf = static_cast<std::uint64_t>(product >> (shift - 1));
  const std::uint64_t whole = withHalf >> 1;
  std::uint64_t rounded = 0;
  if (whole < kTen15) {
    rounded = whole + (withHalf & 1);  // half up: the first bit shifted out
  } else {
    // Sixteen digits: the exponent is e + 1, and dropping the last digit
    // rounds half up exactly by that digit (what lies behind it is less
    // than one unit of it).
    if (e == 14 || whole >= 10 * kTen15) return false;
    ++e;
    rounded = whole / 10 + (whole % 10 >= 5 ? 1 : 0);
  }
  if (!carryToCaller && rounded == kTen15) {
    rounded = kTen14;
    ++e;
  }
  digits = rounded;
  exponent = e;
  return true;
}

inline bool RenderInRange(double ax, DecimalDigits& out) {
  std::uint64_t digits = 0;
  if (!RenderWholeInRange(ax, digits, out.exponent)) return false;
  PutFifteenDigits(digits, out.digits);
  return true;
}

// The texts of each three digits d1d2d3 ("000".."999"), q, in four slots of
// four bytes (slot 4q + k): "d1.d2d3", "d1d2.d3" and "d1d2d3" for the
// exponents k = 0, 1, 2 before their zeros are dropped, then "d1d2d3" with
// its count of trailing zeros (as a number) for the other exponents.
struct DigitTexts {
  std::array<char, 16000> forms;
  // The length of slot 4q + k's text: for k = 0..2 without trailing zeros
  // and a bare point, for k = 3 that of "0.d1d2d3" (the exponent -1).
  std::array<std::int8_t, 4000> lengths;
};
constexpr DigitTexts MakeDigitTexts() {
  DigitTexts texts{};
  for (int i = 0; i < 1000; ++i) {
    const char d[3] = {static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                       static_cast<char>('0' + i % 10)};
    const int zeros = i % 100 == 0 ? 2 : i % 10 == 0 ? 1 : 0;
    for (int e = 0; e <= 2; ++e) {
      char* form = texts.forms.data() + 16 * i + 4 * e;
      for (int k = 0, j = 0; k < 4; ++k) form[k] = k == e + 1 ? '.' : j < 3 ? d[j++] : '.';
      // Digits up to the point, those behind it that are not trailing zeros.
      const int kept = std::max(e + 1, 3 - zeros);
      texts.lengths[static_cast<std::size_t>(4 * i + e)] =
          static_cast<std::int8_t>(kept + (kept > e + 1));
    }
    char* digits = texts.forms.data() + 16 * i + 12;
    std::copy(d, d + 3, digits);
    digits[3] = static_cast<char>(zeros);
    texts.lengths[static_cast<std::size_t>(4 * i + 3)] = static_cast<std::int8_t>(5 - zeros);
  }
  return texts;
}

// ---- Three digits from one double product ----
//
// PutRealTextPlain(x, 3) rounds the exact |x| half up to fifteen digits and
// those half up to three. With E the decimal exponent of |x| and
// T = |x| * 10^(2-E) in [100, 1000), the fifteen digits are
// floor(T * 10^12 + 1/2), so the three are, in one step,
//   q = floor(T + 1/2 + 5e-13)        (q = 1000 stands for 100 with E + 1).
// ThreeDigitsScaled takes t = |x| * fl(10^(2-g)) with g = E or E - 1 from
// the binary exponent. The table entry and the product are rounded once
// each, so t = T' (1 + d), |d| < 2.3e-16, where T' is |x| * 10^(2-g):
// |t - T'| < 2.3e-13 while t is below 1000. It adds 1/2 and the window
// w = kScaledWindow * 2^-46 = 1.8e-12 in one more rounding:
// u = fl(t + 1/2 + w) is exact but where the sum reaches the next power of
// two (t, 1/2 and w are whole multiples of t's last place), and there it is
// off by at most that place, 2^-44 below 1000. So, with Y = T' + 1/2,
// |u - (Y + w)| < 2.9e-13 while t < 1000.
// The fraction of u below 2w is left to the exact path. Otherwise, with
// n = floor(u), Y lies in (n + w - 2.9e-13, n + 1 - w + 2.9e-13), and
// Y + 5e-13 in (n, n + 1): n is q for g = E. When n reaches 1000, T' is
// above 999.5 (by the bounds above while t < 1000, at once beyond): either g
// was E - 1, or T' is below 1000 and the digits carry into a fourth place.
// Both are settled by taking g + 1 (in the carry, t is then T / 10, from
// 99.95 to 100, and n = 100 with the exponent E + 1). The window is tested
// at every step, before the step up. All of it is done scaled by 2^46, which
// is exact (the table holds 10^(2-g) * 2^46): u * 2^46 is a whole number, as
// t >= 64, and below 2^60, as t < 10^4, so one truncation gives n in its
// top bits and the fraction of u in its low 46.

inline constexpr int kScaledMinExponent = -20;
inline constexpr int kScaledMaxExponent = 20;
inline constexpr int kScaledPoint = 46;
// 10^(2-g) * 2^46 for g from kScaledMinExponent to kScaledMaxExponent + 2
// (the two steps up a carry can take).
inline constexpr double kScaledPow10[] = {
    1e22 * 0x1p46,  1e21 * 0x1p46,  1e20 * 0x1p46,  1e19 * 0x1p46,  1e18 * 0x1p46,  1e17 * 0x1p46,
    1e16 * 0x1p46,  1e15 * 0x1p46,  1e14 * 0x1p46,  1e13 * 0x1p46,  1e12 * 0x1p46,  1e11 * 0x1p46,
    1e10 * 0x1p46,  1e9 * 0x1p46,   1e8 * 0x1p46,   1e7 * 0x1p46,   1e6 * 0x1p46,   1e5 * 0x1p46,
    1e4 * 0x1p46,   1e3 * 0x1p46,   1e2 * 0x1p46,   1e1 * 0x1p46,   1e0 * 0x1p46,   1e-1 * 0x1p46,
    1e-2 * 0x1p46,  1e-3 * 0x1p46,  1e-4 * 0x1p46,  1e-5 * 0x1p46,  1e-6 * 0x1p46,  1e-7 * 0x1p46,
    1e-8 * 0x1p46,  1e-9 * 0x1p46,  1e-10 * 0x1p46, 1e-11 * 0x1p46, 1e-12 * 0x1p46, 1e-13 * 0x1p46,
    1e-14 * 0x1p46, 1e-15 * 0x1p46, 1e-16 * 0x1p46, 1e-17 * 0x1p46, 1e-18 * 0x1p46, 1e-19 * 0x1p46,
    1e-20 * 0x1p46};
static_assert(std::size(kScaledPow10) == kScaledMaxExponent - kScaledMinExponent + 3);
// 1.8e-12 in units of 2^-46, beyond both margins above.
inline constexpr std::uint64_t kScaledWindow = 128;

// floor(p log10 2) or one below it, for the binary exponent p = biased - 1023.
constexpr int GuessDecimalExponent(int biased) { return ((biased - 1023) * 78913) >> 18; }

// Compares 10^a with 2^b exactly (-1, 0, 1), for |a| <= 38 and |b| <= 127.
constexpr int CompareTenPowTwoPow(int a, int b) {
  if ((a >= 0) != (b >= 0)) return a >= 0 ? 1 : -1;  // one side is below 1, the other not
  unsigned __int128 ten = 1;
  for (int i = 0; i < (a >= 0 ? a : -a); ++i) ten *= 10;
  const unsigned __int128 two = static_cast<unsigned __int128>(1) << (b >= 0 ? b : -b);
  const int c = ten < two ? -1 : ten > two ? 1 : 0;
  return a >= 0 ? c : -c;
}
// For every binary exponent whose guess g falls in the table's range, the
// doubles of that exponent, [2^p, 2^(p+1)), lie in [10^g, 10^(g+2)).
constexpr bool ScaledGuessHolds() {
  for (int biased = 1; biased < 2047; ++biased) {
    const int g = GuessDecimalExponent(biased);
    if (g < kScaledMinExponent || g > kScaledMaxExponent) continue;
    const int p = biased - 1023;
    if (CompareTenPowTwoPow(g, p) > 0 || CompareTenPowTwoPow(g + 2, p + 1) < 0) return false;
  }
  return true;
}
static_assert(ScaledGuessHolds());

inline constexpr std::size_t kScaledRows = std::size(kScaledPow10);
// How the plain text of a row starts: 0, 1, 2, the exponent of a positive
// number, kPlainBelowOne for "0.", kPlainNegative added for a negative one;
// kPlainNone for the exponents outside -1..2.
inline constexpr int kPlainBelowOne = 3;
inline constexpr int kPlainNegative = 4;
inline constexpr int kPlainNone = 8;

// The tables of the three-digit texts in one object, so that one base
// address serves them all where the texts are inlined. The rows of the
// scaled powers come twice, the second time negated: the rows of negative
// doubles, whose products with them are then |x| times the power.
struct ThreeDigitTables {
  // By the top twelve bits of a double (sign and biased exponent): its
  // first row, from 1, 0 when the guess lies outside the table (zero,
  // subnormals, infinities and NaN among them).
  std::array<std::uint8_t, 4096> rowOfTop;
  // By row: kScaledPow10, then negated, the g of each row, and how the
  // plain text of a row starts (kPlain...). Row 0 has the power 0 and no
  // plain text.
  std::array<double, 2 * kScaledRows + 1> scaledPow10;
  std::array<std::int8_t, 2 * kScaledRows + 1> exponent;
  std::array<std::uint8_t, 2 * kScaledRows + 1> plainKind;
  DigitTexts digitTexts;
};
constexpr ThreeDigitTables MakeThreeDigitTables() {
  ThreeDigitTables tables{};
  for (std::size_t top = 0; top < 4096; ++top) {
    const int g = GuessDecimalExponent(static_cast<int>(top & 0x7FF));
    if (g >= kScaledMinExponent && g <= kScaledMaxExponent) {
      const std::size_t negative = top >> 11;
      tables.rowOfTop[top] = static_cast<std::uint8_t>(
          static_cast<std::size_t>(g - kScaledMinExponent) + 1 + negative * kScaledRows);
    }
  }
  tables.scaledPow10[0] = 0.0;
  tables.plainKind[0] = kPlainNone;
  for (std::size_t i = 0; i < kScaledRows; ++i) {
    tables.scaledPow10[1 + i] = kScaledPow10[i];
    tables.scaledPow10[1 + kScaledRows + i] = -kScaledPow10[i];
    tables.exponent[1 + i] = static_cast<std::int8_t>(static_cast<int>(i) + kScaledMinExponent);
    tables.exponent[1 + kScaledRows + i] = tables.exponent[1 + i];
    const int g = tables.exponent[1 + i];
    const int kind = g >= 0 && g <= 2 ? g : g == -1 ? kPlainBelowOne : kPlainNone;
    tables.plainKind[1 + i] = static_cast<std::uint8_t>(kind);
    tables.plainKind[1 + kScaledRows + i] =
        static_cast<std::uint8_t>(kind == kPlainNone ? kind : kind + kPlainNegative);
  }
  tables.digitTexts = MakeDigitTexts();
  return tables;
}
inline constexpr ThreeDigitTables kThreeDigitTables = MakeThreeDigitTables();
// The address of kThreeDigitTables, opaque to the optimizer, so that one
// register serves every table where the texts are inlined (GCC builds the
// address of each table apart otherwise).
[[gnu::always_inline]] inline const ThreeDigitTables& ThreeDigitTablesBase() {
  const ThreeDigitTables* tables = &kThreeDigitTables;
  asm("" : "+r"(tables));
  return *tables;
}

// The texts of the three digits q (100..999) with the decimal exponent e,
// as PutCompactDigits writes them for n = 3.
// For 0 <= e <= 2: the form of e, cut to the length that drops trailing
// zeros and a bare point.
[[gnu::always_inline]] inline char* PutThreeDigitsPlain(const DigitTexts& texts, char* at,
                                                        std::size_t q, std::size_t e) {
  const std::size_t slot = 4 * q + e;
  std::memcpy(at, texts.forms.data() + 4 * slot, 4);
  return at + texts.lengths[slot];
}
// For e = -1: "0." and the digits without their trailing zeros.
[[gnu::always_inline]] inline char* PutThreeDigitsBelowOne(const DigitTexts& texts, char* at,
                                                           std::size_t q) {
  const std::size_t slot = 4 * q + 3;
  std::memcpy(at, "0.", 2);
  std::memcpy(at + 2, texts.forms.data() + 4 * slot, 4);
  return at + texts.lengths[slot];
}
// For any e.
inline char* PutThreeDigitText(char* at, std::size_t q, int e) {
  const DigitTexts& texts = kThreeDigitTables.digitTexts;
  if (e >= 0 && e <= 2) return PutThreeDigitsPlain(texts, at, q, static_cast<std::size_t>(e));
  if (e == -1) return PutThreeDigitsBelowOne(texts, at, q);
  // d1, a point and the others unless they are zeros, "E", the exponent.
  const char* forms = kThreeDigitTables.digitTexts.forms.data() + 16 * q;
  const int zeros = forms[15];
  if (zeros == 2) {
    at[0] = forms[12];
    at += 1;
  } else {
    std::memcpy(at, forms, 4);  // "d1.d2d3"
    at += 4 - zeros;
  }
  *at++ = 'E';
  return PutInt(at, e);
}

// PutCompactDigits for n = 3: the same text. whole15 may be 10^15 (for
// 10^14 with e + 1).
inline char* PutCompactDigits3(char* at, std::uint64_t whole15, int e) {
  // D1..D3, rounded half up by D4: (D1..D4 + 5) / 10, in one division, as
  // the digits behind D4 add less than one unit of 10^12 to the dividend.
  auto q = static_cast<std::uint32_t>((whole15 + 500000000000ULL) / 1000000000000ULL);
  if (q == 1000) {
    q = 100;
    ++e;
  }
  return PutThreeDigitText(at, q, e);
}

// The three digits q (100..999) of x rounded as PutRealTextPlain(x, 3)
// rounds it and the row they came from (its exponent, sign and plain text
// in the tables), for 1e-20 <= |x| < 1e21 or so; false for x whose rounding
// is too close to call here. Other x have row 0, whose power 0 takes zero,
// subnormals and sizes outside the table to q = 0 (no plain text), and
// infinities and NaN to NaN and false.
[[gnu::always_inline]] inline bool ThreeDigitsScaled(const ThreeDigitTables& tables, double x,
                                                     std::size_t& q, std::size_t& row) {
  row = tables.rowOfTop[std::bit_cast<std::uint64_t>(x) >> 52];
  constexpr std::uint64_t unit = (std::uint64_t{1} << kScaledPoint) - 1;
  std::uint64_t y = 0;  // u * 2^46, u of the argument above
  for (;;) {
    // t, the half and the window in units of 2^-46.
    const double scaled = x * tables.scaledPow10[row] + (0x1p45 + kScaledWindow);
#if defined(__SSE2__) && defined(__x86_64__)
    // NaN (from infinities and NaN) truncates to 2^63, which is in the window.
    y = static_cast<std::uint64_t>(_mm_cvttsd_si64(_mm_set_sd(scaled)));
#else
    if (!(scaled < 0x1p62)) return false;  // NaN, from infinities and NaN
    y = static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled));
#endif
    // Too close to a whole number to call (at every step, before the step
    // up); otherwise y's whole part is n = floor(u).
    if ((y & unit) < 2 * kScaledWindow) return false;
    if ((y >> kScaledPoint) < 1000) break;
    ++row;  // at most twice: g was E - 1, or a carry
  }
  q = y >> kScaledPoint;
  return true;
}

// PutRealText(at, x, 3) for whole numbers below 2^21 and for the plain
// texts it writes from one product (exponents -1 to 2); nullptr, and
// nothing written, for the others.
[[gnu::always_inline]] inline char* TryPutPlainThreeDigits(char* at, double x) {
  // Whole numbers below 2^21 (zero among them) have 32 zero bits at the end
  // of their mantissa, and few other numbers of a Solve do; the integer text
  // is cheaper for them.
  std::int32_t whole = 0;
  if (static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x)) == 0 &&
      WholeWithin32Bits(x, whole)) {
    return PutInt(at, whole);
  }
  std::size_t q = 0;
  std::size_t row = 0;
  const ThreeDigitTables& tables = ThreeDigitTablesBase();
  if (!ThreeDigitsScaled(tables, x, q, row)) return nullptr;
  const std::size_t kind = tables.plainKind[row];
  if (kind <= 2) return PutThreeDigitsPlain(tables.digitTexts, at, q, kind);
  const std::size_t negativeKind = kind - kPlainNegative;
  if (negativeKind <= 2) {
    *at = '-';
    return PutThreeDigitsPlain(tables.digitTexts, at + 1, q, negativeKind);
  }
  if (kind == kPlainBelowOne) return PutThreeDigitsBelowOne(tables.digitTexts, at, q);
  if (kind == kPlainBelowOne + kPlainNegative) {
    *at = '-';
    return PutThreeDigitsBelowOne(tables.digitTexts, at + 1, q);
  }
  return nullptr;
}

// PutRealText past TryPutPlainThreeDigits (any n, any x).
[[gnu::noinline]] char* PutRealTextRest(char* at, double x, int n);

}  // namespace grafopt::numtext_detail
