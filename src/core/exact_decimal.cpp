#include "core/exact_decimal.h"

#include <charconv>
#include <cmath>

namespace grafopt {
namespace {

// Whole and below 2^53: the double is its own shortest decimal.
bool SmallWhole(double v, std::int64_t& out) {
  if (!(std::fabs(v) < 0x1p53)) return false;
  out = static_cast<std::int64_t>(v);
  return static_cast<double>(out) == v;
}

int BitLength(std::uint64_t v) { return v == 0 ? 0 : 64 - __builtin_clzll(v); }

// Whole factors whose products stay below 2^120: the sum of at most eight
// fits a signed 128-bit integer exactly. False when that does not apply.
bool WholeSumSign(const DecimalTerm* terms, int count, int& sign) {
  __int128 sum = 0;
  for (int t = 0; t < count; ++t) {
    __int128 product = terms[t].sign;
    int bits = 0;
    for (int f = 0; f < terms[t].count; ++f) {
      std::int64_t w = 0;
      if (!SmallWhole(terms[t].factors[static_cast<std::size_t>(f)], w)) return false;
      bits += BitLength(static_cast<std::uint64_t>(w < 0 ? -w : w));
      if (bits > 120) return false;
      product *= w;
    }
    sum += product;
  }
  sign = (sum > 0) - (sum < 0);
  return true;
}

// The sum in doubles, when it lies clearly away from 0: each factor is within
// 2^-53 of its decimal, each product and the sum add a rounding of 2^-53 per
// step, far below 2^-46 of the sizes for four factors and eight terms.
bool RoundedSumSign(const DecimalTerm* terms, int count, int& sign) {
  double sum = 0;
  double size = 0;
  for (int t = 0; t < count; ++t) {
    double product = terms[t].sign;
    for (int f = 0; f < terms[t].count; ++f)
      product *= terms[t].factors[static_cast<std::size_t>(f)];
    sum += product;
    size += std::fabs(product);
  }
  if (!(size >= 0x1p-900 && size <= 0x1p900)) return false;
  if (!(std::fabs(sum) > 0x1p-46 * size)) return false;
  sign = (sum > 0) - (sum < 0);
  return true;
}

// A non-negative integer of up to 136 limbs of 64 bits: four 17-digit
// mantissas and exponents spread over the whole double range need at most
// about 8,400 bits.
constexpr int kLimbs = 136;
struct Big {
  std::array<std::uint64_t, kLimbs> w{};
  int n = 0;  // limbs in use; w[n - 1] != 0 unless n == 0
};

void MulSmall(Big& x, std::uint64_t k) {
  unsigned __int128 carry = 0;
  for (int i = 0; i < x.n; ++i) {
    const unsigned __int128 p =
        static_cast<unsigned __int128>(x.w[static_cast<std::size_t>(i)]) * k + carry;
    x.w[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(p);
    carry = p >> 64;
  }
  if (carry != 0 && x.n < kLimbs)
    x.w[static_cast<std::size_t>(x.n++)] = static_cast<std::uint64_t>(carry);
  while (x.n > 0 && x.w[static_cast<std::size_t>(x.n - 1)] == 0) --x.n;
}

void MulPow10(Big& x, int k) {
  constexpr std::uint64_t kTen19 = 10000000000000000000ull;
  for (; k >= 19; k -= 19) MulSmall(x, kTen19);
  std::uint64_t rest = 1;
  while (k-- > 0) rest *= 10;
  MulSmall(x, rest);
}

void Add(Big& acc, const Big& x) {
  unsigned __int128 carry = 0;
  const int n = acc.n > x.n ? acc.n : x.n;
  for (int i = 0; i < n; ++i) {
    const auto s = static_cast<unsigned __int128>(acc.w[static_cast<std::size_t>(i)]) +
                   x.w[static_cast<std::size_t>(i)] + carry;
    acc.w[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(s);
    carry = s >> 64;
  }
  acc.n = n;
  if (carry != 0 && acc.n < kLimbs) acc.w[static_cast<std::size_t>(acc.n++)] = 1;
}

int Compare(const Big& x, const Big& y) {
  if (x.n != y.n) return x.n < y.n ? -1 : 1;
  for (int i = x.n - 1; i >= 0; --i) {
    const std::uint64_t a = x.w[static_cast<std::size_t>(i)];
    const std::uint64_t b = y.w[static_cast<std::size_t>(i)];
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

int ExactSumSign(const DecimalTerm* terms, int count) {
  struct Term {
    int sign = 0;
    int e = 0;
    Big m;
  };
  std::array<Term, 8> exact{};
  int lowest = 0;
  bool any = false;
  for (int t = 0; t < count; ++t) {
    Term& x = exact[static_cast<std::size_t>(t)];
    x.sign = terms[t].sign;
    x.m.w[0] = 1;
    x.m.n = 1;
    for (int f = 0; f < terms[t].count && x.sign != 0; ++f) {
      const ShortDecimal d = ToShortDecimal(terms[t].factors[static_cast<std::size_t>(f)]);
      x.sign *= d.sign;
      x.e += d.e;
      MulSmall(x.m, d.m);
    }
    if (x.sign == 0) continue;
    if (!any || x.e < lowest) lowest = x.e;
    any = true;
  }
  if (!any) return 0;
  Big positive, negative;
  for (int t = 0; t < count; ++t) {
    Term& x = exact[static_cast<std::size_t>(t)];
    if (x.sign == 0) continue;
    MulPow10(x.m, x.e - lowest);
    Add(x.sign > 0 ? positive : negative, x.m);
  }
  return Compare(positive, negative);
}

}  // namespace

ShortDecimal ToShortDecimal(double v) {
  ShortDecimal d;
  if (v == 0) return d;
  char buf[40];
  const char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
  const char* p = buf;
  d.sign = 1;
  if (*p == '-') {
    d.sign = -1;
    ++p;
  }
  int fractionDigits = 0;
  bool inFraction = false;
  for (; *p != 'e'; ++p) {
    if (*p == '.') {
      inFraction = true;
      continue;
    }
    d.m = d.m * 10 + static_cast<std::uint64_t>(*p - '0');
    if (inFraction) ++fractionDigits;
  }
  const bool negativeExponent = p[1] == '-';
  int exponent = 0;
  std::from_chars(p + 2, end, exponent);  // behind "e" and its sign
  d.e = (negativeExponent ? -exponent : exponent) - fractionDigits;
  return d;
}

int ExactDecimalSumSign(const DecimalTerm* terms, int count) {
  int sign = 0;
  if (RoundedSumSign(terms, count, sign)) return sign;
  if (WholeSumSign(terms, count, sign)) return sign;
  return ExactSumSign(terms, count);
}

int ExactDecimalDet3Sign(const std::array<std::array<double, 3>, 3>& r) {
  // Whole entries below 2^20 (most exercises): the determinant is exact in
  // 64-bit integers.
  bool small = true;
  std::array<std::array<std::int64_t, 3>, 3> w{};
  for (std::size_t i = 0; i < 3 && small; ++i) {
    for (std::size_t j = 0; j < 3 && small; ++j) {
      small = std::fabs(r[i][j]) < 0x1p20;
      if (small) w[i][j] = static_cast<std::int64_t>(r[i][j]);
      small = small && static_cast<double>(w[i][j]) == r[i][j];
    }
  }
  if (small) {
    const std::int64_t det = w[0][0] * (w[1][1] * w[2][2] - w[1][2] * w[2][1]) -
                             w[0][1] * (w[1][0] * w[2][2] - w[1][2] * w[2][0]) +
                             w[0][2] * (w[1][0] * w[2][1] - w[1][1] * w[2][0]);
    return (det > 0) - (det < 0);
  }
  DecimalTerm terms[6];
  // The six products of the rule of Sarrus.
  for (int i = 0; i < 3; ++i) {
    const std::size_t j = static_cast<std::size_t>((i + 1) % 3);
    const std::size_t k = static_cast<std::size_t>((i + 2) % 3);
    const auto c = static_cast<std::size_t>(i);
    terms[i] = DecimalTerm{1, 3, {r[0][c], r[1][j], r[2][k], 0}};
    terms[i + 3] = DecimalTerm{-1, 3, {r[0][c], r[1][k], r[2][j], 0}};
  }
  return ExactDecimalSumSign(terms, 6);
}

}  // namespace grafopt
