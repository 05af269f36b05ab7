#include "numtext/real_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "numtext/digit_text.h"
#include "numtext/real_format_fast.h"
#include "numtext/text_helpers.h"
#include "numtext/three_digit_text.h"

namespace grafopt {

namespace {

using namespace numtext_detail;

constexpr int kRenderedDigits = 15;

// True when the positive double ax equals, exactly, the 16-digit decimal
// D1..D15 followed by "5", times 10^(e-15): the halfway point between the
// given 15-digit rendering and the next one up.
//
// Write ax = m * 2^q with m odd, and the halfway point as M * 10^p with
// M = D1..D15 5 (odd, 10^15 <= M < 10^16) and p = e - 15. Both sides have
// the same odd part and the same power of two only if q == p and
// m == M * 5^p (p >= 0) or m * 5^-p == M (p < 0).
bool IsHalfwayAbove(double ax, const std::array<char, 15>& digits, int e) {
  const auto bits = std::bit_cast<std::uint64_t>(ax);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int q;
  if (biased == 0) {
    q = -1074;
  } else {
    m |= std::uint64_t{1} << 52;
    q = biased - 1075;
  }
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  q += zeros;
  const int p = e - (kRenderedDigits);
  if (q != p) return false;

  std::uint64_t big = 0;
  for (char d : digits) big = big * 10 + static_cast<std::uint64_t>(d - '0');
  big = big * 10 + 5;

  if (p >= 0) {
    // m < 2^53 < 25 * 10^15 <= M * 5^p for p >= 2.
    if (p > 1) return false;
    return m == big * kPow5[p];
  }
  const int k = -p;
  if (k > 23) return false;
  if (kPow5[k] > big) return false;
  // m * 5^k cannot overflow once m <= big / 5^k.
  if (m > big / kPow5[k]) return false;
  return m * kPow5[k] == big;
}

// The rendered digits rounded to n digits: only D(n+1) decides.
// The digits are padded so that a run of up to 16 of them, starting at any
// of the first 16, is copied with a fixed-size copy.
struct RoundedDigits {
  char digits[32];
  int n;
  int exponent;
};

RoundedDigits RoundTo(const DecimalDigits& rendered, int n) {
  RoundedDigits r;
  r.n = n;
  r.exponent = rendered.exponent;
  std::memcpy(r.digits, rendered.digits.data(), kRenderedDigits);
  std::memset(r.digits + kRenderedDigits, '0', sizeof r.digits - kRenderedDigits);
  if (r.digits[n] >= '5') {
    int i = n - 1;
    while (i >= 0 && r.digits[i] == '9') {
      r.digits[i] = '0';
      --i;
    }
    if (i < 0) {
      r.digits[0] = '1';  // the others are zeros already
      ++r.exponent;
    } else {
      ++r.digits[i];
    }
  }
  return r;
}

// A text under construction; every result of this file is far below its
// size, which leaves room for the fixed-size copies.
class TextBuffer {
 public:
  void Put(char c) { buf_[len_++] = c; }
  // Appends count <= 16 characters; reads 16 from s.
  void PutRun(const char* s, int count) {
    std::memcpy(buf_ + len_, s, 16);
    len_ += count;
  }
  // Appends count <= 16 zeros.
  void PutZeros(int count) {
    std::memset(buf_ + len_, '0', 16);
    len_ += count;
  }
  void PutInt(int value) {
    const auto result = std::to_chars(buf_ + len_, buf_ + sizeof buf_, value);
    len_ = static_cast<int>(result.ptr - buf_);
  }
  int Size() const { return len_; }
  char Last() const { return buf_[len_ - 1]; }
  void DropLast() { --len_; }
  std::string Text() const { return std::string(buf_, static_cast<std::size_t>(len_)); }

 private:
  char buf_[80];
  int len_ = 0;
};

// Plain notation for 0 <= E <= n-1: d1..d(E+1), a point, the rest.
void PutPlainNonNegative(TextBuffer& out, const RoundedDigits& r) {
  out.PutRun(r.digits, r.exponent + 1);
  if (r.exponent < r.n - 1) {
    out.Put('.');
    out.PutRun(r.digits + r.exponent + 1, r.n - r.exponent - 1);
  }
}

// Plain notation for E < 0: "0.", -E-1 zeros, d1..dn.
void PutPlainNegative(TextBuffer& out, const RoundedDigits& r) {
  out.Put('0');
  out.Put('.');
  out.PutZeros(-r.exponent - 1);
  out.PutRun(r.digits, r.n);
}

// Exponent notation: d1, a point, d2..dn, then zeros and point stripped
// from the mantissa, then "E" and the exponent.
void PutExponentForm(TextBuffer& out, const RoundedDigits& r) {
  out.Put(r.digits[0]);
  out.Put('.');
  out.PutRun(r.digits + 1, r.n - 1);
  while (out.Last() == '0') out.DropLast();
  if (out.Last() == '.') out.DropLast();
  out.Put('E');
  out.PutInt(r.exponent);
}

// Removes trailing zeros, then a bare point, from a plain text that holds a point.
void StripPlain(TextBuffer& out, bool hasPoint) {
  if (!hasPoint) return;
  while (out.Last() == '0') out.DropLast();
  if (out.Last() == '.') out.DropLast();
}

int ClampDigitCount(int n) { return std::clamp(n, 1, kRenderedDigits - 1); }

std::string NonFiniteText(double x) {
  if (std::isnan(x)) return "nan";
  return x < 0 ? "-inf" : "inf";
}

}  // namespace

std::string IntToText(std::int32_t value) {
  char buf[16];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

DecimalDigits RenderDigitsPlain(double x) {
  DecimalDigits out;
  const double ax = std::fabs(x);
  if (ax == 0 || !std::isfinite(ax)) {
    out.digits.fill('0');
    out.exponent = 0;
    return out;
  }
  // to_chars gives the correctly rounded 15 digits, breaking exact ties to
  // even; only a tie broken downwards (last digit even) needs a correction.
  char buf[32];
  const auto result =
      std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, kRenderedDigits - 1);
  // buf holds "d.dddddddddddddde[+-]xx[x]".
  out.digits[0] = buf[0];
  std::memcpy(out.digits.data() + 1, buf + 2, kRenderedDigits - 1);
  const char* exp = buf + kRenderedDigits + 2;  // behind the 'e'
  const bool negativeExp = *exp == '-';
  int e = 0;
  std::from_chars(exp + 1, result.ptr, e);
  out.exponent = negativeExp ? -e : e;

  char& last = out.digits[kRenderedDigits - 1];
  if ((last - '0') % 2 == 0 && IsHalfwayAbove(ax, out.digits, out.exponent)) {
    ++last;  // even, so below 9: no carry
  }
  return out;
}

DecimalDigits RenderDigits(double x) {
  DecimalDigits out;
  const double ax = std::fabs(x);
  if (ax != 0 && std::isfinite(ax) && RenderInRange(ax, out)) return out;
  return RenderDigitsPlain(x);
}

namespace {

// The compact form of the fifteen rendered digits `whole15` (an integer in
// [10^14, 10^15)) with exponent e, rounded to n digits, without the sign.
// Inlined with constant n for the counts the program uses.
[[gnu::always_inline]] inline char* PutCompactDigits(char* at, std::uint64_t whole15, int e,
                                                     int n) {
  // D1..D(n+1) as an integer; only D(n+1) decides the rounding.
  const std::uint64_t head = whole15 / kPow10[kRenderedDigits - 1 - n];
  std::uint64_t q = head / 10 + (head % 10 >= 5 ? 1 : 0);
  if (q == kPow10[n]) {
    q = kPow10[n - 1];
    ++e;
  }
  // Digits before the point (0 for "0.ddd") and after it, by the exponent.
  int before = 1;
  int after = n - 1;
  const bool exponentForm = e >= n || e <= -2;
  if (e >= 0 && e <= n - 1) {
    before = e + 1;
    after = n - 1 - e;
  } else if (e == -1) {
    before = 0;
    after = n;
  }
  // Zeros at the end of the digits after the point go, and the point with them.
  while (after > 0 && q % 10 == 0) {
    q /= 10;
    --after;
  }
  if (before == 0) {
    at[0] = '0';
    at[1] = '.';
    at += 2;
    PutDigits(q, at, after);
    at += after;
  } else if (after == 0) {
    PutDigits(q, at, before);
    at += before;
  } else {
    const std::uint64_t split = kPow10[after];
    PutDigits(q / split, at, before);
    at += before;
    *at++ = '.';
    PutDigits(q % split, at, after);
    at += after;
  }
  if (exponentForm) {
    *at++ = 'E';
    at = PutInt(at, e);
  }
  return at;
}

}  // namespace

namespace {

// PutRealText past the integer shortcut, for any n and any non-integral x.
[[gnu::noinline]] char* PutGeneralRealText(char* at, double x, int n) {
  if (!std::isfinite(x)) {
    const std::string text = NonFiniteText(x);
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
  }
  n = ClampDigitCount(n);
  // The fifteen rendered digits as one integer (x is not 0 here).
  std::uint64_t whole15 = 0;
  int e = 0;
  const double ax = std::fabs(x);
  if (!RenderWholeInRange(ax, whole15, e)) {
    const DecimalDigits d = RenderDigits(ax);
    for (const char digit : d.digits) {
      whole15 = whole15 * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    e = d.exponent;
  }
  if (x < 0) *at++ = '-';
  switch (n) {
    case 3:
      return PutCompactDigits3(at, whole15, e);
    case 6:
      return PutCompactDigits(at, whole15, e, 6);
    default:
      return PutCompactDigits(at, whole15, e, n);
  }
}

}  // namespace

namespace numtext_detail {

char* PutRealTextRest(char* at, double x, int n) {
  std::int32_t whole = 0;
  // Three digits from one product with an exponent text, or from 1000 on
  // a whole number within 32 bits, written as an integer.
  std::size_t q = 0;
  std::size_t row = 0;
  if (n == 3 && ThreeDigitsScaled(kThreeDigitTables, x, q, row) && row != 0) {
    const int scaledE = kThreeDigitTables.exponent[row];
    if (scaledE >= 3 && WholeWithin32Bits(x, whole)) return PutInt(at, whole);
    if (row > kScaledRows) *at++ = '-';
    return PutThreeDigitText(at, q, scaledE);
  }
  int e = 0;
  if (WholeWithin32Bits(x, whole)) return PutInt(at, whole);
  // The same sizes near a tie of the third digit, and beyond, exactly.
  std::uint64_t whole15 = 0;
  if (n == 3 && RenderWholeInRange<true>(std::fabs(x), whole15, e)) {
    if (x < 0) *at++ = '-';
    return PutCompactDigits3(at, whole15, e);
  }
  return PutGeneralRealText(at, x, n);
}

}  // namespace numtext_detail

char* PutRealText(char* at, double x, int n) {
  if (n != 3) return PutRealTextRest(at, x, n);
  return PutRealText3(at, x);
}

char* PutRealTextPlain(char* at, double x, int n) {
  if (!std::isfinite(x)) {
    const std::string text = NonFiniteText(x);
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
  }
  if (x >= -2147483648.0 && x <= 2147483647.0) {
    const auto whole = static_cast<std::int32_t>(x);  // truncates towards zero
    if (static_cast<double>(whole) == x) return PutInt(at, whole);
  }
  const DecimalDigits d = RenderDigitsPlain(std::fabs(x));
  std::uint64_t whole15 = 0;
  for (const char digit : d.digits)
    whole15 = whole15 * 10 + static_cast<std::uint64_t>(digit - '0');
  if (x < 0) *at++ = '-';
  return PutCompactDigits(at, whole15, d.exponent, ClampDigitCount(n));
}

void AppendRealText(std::string& out, double x, int n) {
  char buf[kRealTextMaxSize];
  out.append(buf, PutRealText(buf, x, n));
}

std::string RealToText(double x, int n) {
  char buf[kRealTextMaxSize];
  return std::string(buf, PutRealText(buf, x, n));
}

std::string RealToLabelText(double x, int n) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  n = ClampDigitCount(n);
  const RoundedDigits r = RoundTo(RenderDigits(x), n);
  TextBuffer out;
  if (std::signbit(x)) out.Put('-');
  if (r.exponent >= 0 && r.exponent < n) {
    PutPlainNonNegative(out, r);
    StripPlain(out, r.exponent < n - 1);
  } else if (r.exponent < 0 && -r.exponent < n) {
    PutPlainNegative(out, r);
    StripPlain(out, true);
  } else {
    PutExponentForm(out, r);
  }
  if (out.Size() == 2 && out.Text() == "-0") return "0";
  return out.Text();
}

std::string CoefTerm(double c, std::string_view v) {
  const std::string name = TrimLeftText(v);
  if (c == 0) return {};
  const bool needsOne = name.empty() || name.front() == '/';
  if (c == 1) return needsOne ? "1" + name : name;
  if (c == -1) return (needsOne ? "-1" : "-") + name;
  std::string term = RealToText(c, 3);
  if (name != "1") term += name;
  return term;
}

std::string SignedCoefTerm(double c, std::string_view v) {
  if (c > 0) return "+" + CoefTerm(c, v);
  return CoefTerm(c, v);
}

}  // namespace grafopt
