#pragma once
// The fast paths of the number formats: a whole number found with one
// 64-bit truncation, the fifteen rendered digits of a double from one
// 128-bit product, and three-digit mantissas from one table entry. Each gives the same digits and
// text as its plain reference in real_format.cpp (RenderDigitsPlain, PutRealTextPlain), which is
// how the method reads; tests/numtext/real_format_test.cpp holds them together. Internal to
// numtext.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "numtext/digit_text.h"
#include "numtext/real_format.h"

namespace grafopt::numtext_detail {

// True, with the number in `whole`, when x is a whole number within 32 bits
// signed (-0 as 0), as PutRealTextPlain's test of the range and of the
// truncation tells. On x86-64 one truncation to 64 bits answers both: it
// gives the lowest int64 for what does not fit, which converts back to x
// only for x = -2^63, outside the range.
[[gnu::always_inline]] inline bool WholeWithin32Bits(double x, std::int32_t& whole) {
#if defined(__SSE2__) && defined(__x86_64__)
  const long long w = _mm_cvttsd_si64(_mm_set_sd(x));
  if (static_cast<double>(w) != x ||
      static_cast<unsigned long long>(w) + 2147483648ULL >= 4294967296ULL) {
    return false;
  }
  whole = static_cast<std::int32_t>(w);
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

// "000".."999", each followed by its count of trailing zeros (as a number),
// for writing three-digit mantissas in one copy.
constexpr std::array<char, 4000> MakeDigitTriples() {
  std::array<char, 4000> triples{};
  for (int i = 0; i < 1000; ++i) {
    const auto at = static_cast<std::size_t>(4 * i);
    triples[at] = static_cast<char>('0' + i / 100);
    triples[at + 1] = static_cast<char>('0' + i / 10 % 10);
    triples[at + 2] = static_cast<char>('0' + i % 10);
    triples[at + 3] = static_cast<char>(i % 100 == 0 ? 2 : i % 10 == 0 ? 1 : 0);
  }
  return triples;
}
inline constexpr std::array<char, 4000> kDigitTriples = MakeDigitTriples();

// PutCompactDigits for n = 3, with the three digits taken from one table
// entry: the same text. whole15 may be 10^15 (for 10^14 with e + 1).
inline char* PutCompactDigits3(char* at, std::uint64_t whole15, int e) {
  // D1..D3, rounded half up by D4: (D1..D4 + 5) / 10, in one division, as
  // the digits behind D4 add less than one unit of 10^12 to the dividend.
  auto q = static_cast<std::uint32_t>((whole15 + 500000000000ULL) / 1000000000000ULL);
  if (q == 1000) {
    q = 100;
    ++e;
  }
  const char* d = kDigitTriples.data() + 4 * q;
  const int zeros = d[3];
  if (e >= 0 && e <= 2) {
    // d1..d(e+1), then the point and what is left of the other digits.
    const int after = std::max(2 - e - zeros, 0);
    std::memcpy(at, d, 4);  // the fourth byte is overwritten or left behind
    if (after == 0) return at + e + 1;
    at[e + 1] = '.';
    std::memcpy(at + e + 2, d + e + 1, 2);
    return at + e + 2 + after;
  }
  if (e == -1) {
    at[0] = '0';
    at[1] = '.';
    std::memcpy(at + 2, d, 4);
    return at + 5 - zeros;
  }
  // d1, a point and the others unless they are zeros, "E", the exponent.
  at[0] = d[0];
  const int after = 2 - zeros;
  if (after > 0) {
    at[1] = '.';
    std::memcpy(at + 2, d + 1, 2);
    at += 2 + after;
  } else {
    at += 1;
  }
  *at++ = 'E';
  return PutInt(at, e);
}

}  // namespace grafopt::numtext_detail
