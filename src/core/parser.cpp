#include "core/parser.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "numtext/real_format.h"
#include "numtext/text_helpers.h"

namespace grafopt {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The line of a·x + b·y = c: direction (−b, a), the point where it meets
// the y axis (the x axis when b = 0), normalized. False when both
// coefficients are 0 or the line's numbers are not finite.
bool BuildLine(double a, double b, double c, ConstraintLine& line) {
  ConstraintLine l;
  l.dx = -b;
  l.dy = a;
  if (b != 0) {
    l.x0 = 0;
    l.y0 = c / b;
  } else if (a != 0) {
    l.x0 = c / a;
    l.y0 = 0;
  } else {
    return false;
  }
  NormalizeLine(l);
  if (!std::isfinite(l.x0) || !std::isfinite(l.y0) || !std::isfinite(l.k)) return false;
  line = l;
  return true;
}

// A value is whole when it lies within 0.000001 of the nearest integer
// (ties to even); on true `rounded` holds that integer.
bool WholeNumber(double v, double& rounded) {
  // The nearest integer, ties to even, without a library call: below 2^52
  // adding 2^52 (with v's sign) leaves no fraction bits, so the sum is
  // rounded to an integer and the subtraction is exact. Larger doubles are
  // integers already. (The sign of a zero result may differ from
  // nearbyint's; only magnitudes are used.)
  rounded = v;
  if (std::fabs(v) < 0x1p52) {
    const double shift = std::copysign(0x1p52, v);
    rounded = (v + shift) - shift;
  }
  return std::fabs(v - rounded) < 0.000001;
}

// The coefficient text in front of a variable: a lone sign means 1 or -1.
std::optional<double> ReadCoefficient(std::string_view t) {
  if (t == "+") return 1.0;
  if (t == "-") return -1.0;
  return ReadNumber(t);
}

std::size_t FindVariable(std::string_view s, char lower) {
  const char upper = static_cast<char>(lower - 'a' + 'A');
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == lower || s[i] == upper) return i;
  }
  return std::string_view::npos;
}

// LinearExpressionText appended to `out`. The terms never hold a blank, so
// the expression is compact as built.
void AppendLinearExpression(std::string& out, double a, double b) {
  const std::size_t start = out.size();
  out += CoefTerm(a, "x");
  out += out.size() == start ? CoefTerm(b, "y") : SignedCoefTerm(b, "y");
}

// The line of a constraint whose a, b and c are whole numbers of magnitude
// below 2^31, as BuildLine and NormalizeLine build it, without the checks
// that cannot fail for such numbers: the constant term k = dx·y0 − dy·x0
// is −c to within two roundings (2^-21 at most), so it reads as the whole
// number −c, and every number is finite and within 32 bits. False for any
// other constraint.
bool SmallWholeConstraintLine(const Constraint& c, ConstraintLine& line) {
  // Below 2^31 in magnitude (which a not-a-number is not), the conversion
  // truncates, and a whole number converts back to itself.
  std::int32_t ia = 0, ib = 0, ic = 0;
#if defined(__SSE2__)
  // a and b in one register, c in another: the same conversions and tests.
  const __m128d ab = _mm_set_pd(c.b, c.a);
  const __m128d cc = _mm_set1_pd(c.c);
  const __m128d limit = _mm_set1_pd(2147483648.0);
  const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  const __m128i abInt = _mm_cvttpd_epi32(ab);
  const __m128i cInt = _mm_cvttpd_epi32(cc);
  const __m128d abOk = _mm_and_pd(_mm_cmplt_pd(_mm_and_pd(ab, magnitude), limit),
                                  _mm_cmpeq_pd(_mm_cvtepi32_pd(abInt), ab));
  const __m128d cOk = _mm_and_pd(_mm_cmplt_pd(_mm_and_pd(cc, magnitude), limit),
                                 _mm_cmpeq_pd(_mm_cvtepi32_pd(cInt), cc));
  if (_mm_movemask_pd(_mm_and_pd(abOk, cOk)) != 3) return false;
  ia = _mm_cvtsi128_si32(abInt);
  ib = _mm_cvtsi128_si32(_mm_shuffle_epi32(abInt, 1));
  ic = _mm_cvtsi128_si32(cInt);
#else
  auto small = [](double v) {
    return std::fabs(v) < 2147483648.0 && static_cast<double>(static_cast<std::int32_t>(v)) == v;
  };
  if (!small(c.a) || !small(c.b) || !small(c.c)) return false;
  ia = static_cast<std::int32_t>(c.a);
  ib = static_cast<std::int32_t>(c.b);
  ic = static_cast<std::int32_t>(c.c);
#endif
  if (ia == 0 && ib == 0) return false;
  // As WholeConstraintLine: a negative zero reads back as +0.
  const double a = c.a + 0.0;
  const double b = c.b + 0.0;
  const double rhs = c.c + 0.0;
  ConstraintLine l;
  l.dx = -b;
  l.dy = a;
  if (b != 0) {
    l.x0 = 0;
    l.y0 = rhs / b;
  } else {
    l.x0 = rhs / a;
    l.y0 = 0;
  }
  l.k = l.dx * l.y0 - l.dy * l.x0;
  // Magnitudes below 2^31: an int32 holds them.
  const auto mag = [](std::int32_t i) { return i < 0 ? -i : i; };
  // A coefficient of magnitude 1 leaves nothing to divide by.
  std::int32_t g = mag(ia) == 1 || mag(ib) == 1 ? 1 : Gcd(mag(ib), mag(ia));
  if (g > 1) {
    g = Gcd(mag(ic), g);
    if (g > 1) {
      l.dx /= g;
      l.dy /= g;
      l.k /= g;
    }
  }
  line = l;
  return true;
}

// The line of a constraint whose a, b and c are whole numbers within 32
// bits, without its text: RealToText writes such numbers as integers and
// ReadNumber reads them back exactly, so the canonical text would give these
// very numbers (a negative zero reads back as +0). False for any other
// constraint.
bool WholeConstraintLine(const Constraint& c, ConstraintLine& line) {
  auto whole = [](double v) {
    // Within the range the conversion truncates towards zero, as trunc does.
    return v >= -2147483648.0 && v <= 2147483647.0 &&
           static_cast<double>(static_cast<std::int32_t>(v)) == v;
  };
  return whole(c.a) && whole(c.b) && whole(c.c) && BuildLine(c.a + 0.0, c.b + 0.0, c.c + 0.0, line);
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t numberStart = i;
  // Decimal position of the first non-zero digit, counted so that the value
  // lies in [10^(lead-1), 10^lead) before the exponent is applied.
  long long lead = 0;
  bool seenNonZero = false;
  bool seenPoint = false;
  int digits = 0;
  for (; i < n; ++i) {
    const char ch = text[i];
    if (IsDigit(ch)) {
      ++digits;
      if (ch != '0') seenNonZero = true;
      if (seenNonZero && !seenPoint) ++lead;  // an integer digit from the first non-zero one on
      if (!seenNonZero && seenPoint) --lead;  // a zero between the point and the first non-zero
    } else if (ch == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (digits == 0) return 0.0;
  long long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
    }
    const std::size_t expDigitsStart = j;
    for (; j < n && IsDigit(text[j]); ++j) {
      if (exponent < 1'000'000) exponent = exponent * 10 + (text[j] - '0');
    }
    if (j == expDigitsStart) return 0.0;
    if (expNegative) exponent = -exponent;
    i = j;
  }
  if (i != n) return 0.0;

  // A whole number of at most 15 digits is exact as a double: no rounding
  // to do, the same value from_chars gives.
  if (!seenPoint && i == numberStart + static_cast<std::size_t>(digits) && digits <= 15) {
    std::int64_t whole = 0;
    for (std::size_t k = numberStart; k < i; ++k) whole = whole * 10 + (text[k] - '0');
    const auto value = static_cast<double>(whole);
    return negative ? -value : value;
  }
  // from_chars takes no "+"; the sign was read above.
  double value = 0;
  const char* first = text.data() + numberStart;
  const char* last = text.data() + n;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large for a double: not a number. Too small: it reads as 0.
    if (seenNonZero && lead + exponent > 0) return std::nullopt;
    value = 0;
  } else if (result.ec != std::errc{} || result.ptr != last) {
    return 0.0;
  }
  return negative ? -value : value;
}

namespace {

// The numbers of a constraint text: a, b and the right-hand side c, as the
// parse reads them. False when one does not fit a double.
bool ReadConstraintNumbers(std::string_view text, double& aOut, double& bOut, double& cOut) {
  // S: the text without blanks, and with the first character of its first
  // "<=" (or else ">=") deleted. Built on the stack for texts of
  // up to kShortTextMax bytes.
  char local[kShortTextMax + 1];
  std::string longText;
  char* s = local;
  if (text.size() > sizeof local) {
    longText.resize(text.size());
    s = longText.data();
  }
  std::size_t len = 0;
  for (const char ch : text) {
    if (ch != ' ') s[len++] = ch;
  }
  std::string_view sv(s, len);
  std::size_t op = sv.find("<=");
  if (op == std::string_view::npos) op = sv.find(">=");
  if (op != std::string_view::npos) {
    std::memmove(s + op, s + op + 1, len - op - 1);
    sv = std::string_view(s, --len);
  }

  // x term: written first, its coefficient is everything before the "x".
  const std::size_t xPos = FindVariable(sv, 'x');
  std::optional<double> a = 0.0;
  if (xPos == 0) {
    a = 1.0;
  } else if (xPos != std::string_view::npos) {
    a = ReadCoefficient(sv.substr(0, xPos));
  }

  // y term: its coefficient runs from just after the x term (or from the
  // start) up to the first "y".
  const std::size_t q = xPos == std::string_view::npos ? 0 : xPos + 1;
  const std::size_t yPos = FindVariable(sv, 'y');
  std::optional<double> b = 0.0;
  if (yPos == 0) {
    b = 1.0;
  } else if (yPos != std::string_view::npos) {
    b = ReadCoefficient(yPos > q ? sv.substr(q, yPos - q) : std::string_view{});
  }

  const std::size_t eq = sv.find('=');
  const std::optional<double> c = ReadNumber(eq == std::string_view::npos ? sv : sv.substr(eq + 1));
  if (!a || !b || !c) return false;
  aOut = *a;
  bOut = *b;
  cOut = *c;
  return true;
}

}  // namespace

bool ParseConstraintLine(std::string_view text, ConstraintLine& line) {
  double a = 0, b = 0, c = 0;
  return ReadConstraintNumbers(text, a, b, c) && BuildLine(a, b, c, line);
}

bool ConstraintFromText(std::string_view text, Constraint& constraint) {
  double a = 0, b = 0, c = 0;
  ConstraintLine line;
  if (!ReadConstraintNumbers(text, a, b, c) || !BuildLine(a, b, c, line)) return false;
  Constraint parsed;
  parsed.a = line.dy;
  parsed.b = -line.dx;
  // -k is c divided by a coefficient and multiplied back, which can miss c
  // in its last bit: 1.4x>=3333333 would be stored as 3333333.0000000005,
  // written "3.33333E6" and read back as 3333330. A line left unreduced
  // keeps the typed c itself; a reduced one has the reduced -k.
  const bool reduced = line.dx != -b || line.dy != a;
  parsed.c = reduced || c == 0 ? -line.k : c;
  parsed.relation =
      text.find('<') != std::string_view::npos ? Relation::LessOrEqual : Relation::GreaterOrEqual;
  ConstraintLine rebuilt;
  if (!ParseConstraintLine(ConstraintText(parsed), rebuilt)) return false;
  constraint = parsed;
  return true;
}

void NormalizeLine(ConstraintLine& line) {
  line.k = line.dx * line.y0 - line.dy * line.x0;
  double k = 0, dx = 0, dy = 0;
  if (!WholeNumber(line.k, k) || !WholeNumber(line.dx, dx) || !WholeNumber(line.dy, dy)) return;
  constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
  if (std::fabs(k) > kInt32Max || std::fabs(dx) > kInt32Max || std::fabs(dy) > kInt32Max) return;
  std::int32_t g =
      Gcd(static_cast<std::int32_t>(std::fabs(dx)), static_cast<std::int32_t>(std::fabs(dy)));
  if (g <= 1) return;
  g = Gcd(static_cast<std::int32_t>(std::fabs(k)), g);
  if (g <= 1) return;
  line.dx /= g;
  line.dy /= g;
  line.k /= g;
}

std::int32_t Gcd(std::int32_t m, std::int32_t n) {
  // Unsigned magnitudes: |INT32_MIN| does not fit an int32.
  std::uint32_t u = m < 0 ? 0u - static_cast<std::uint32_t>(m) : static_cast<std::uint32_t>(m);
  std::uint32_t v = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  if (u < v) std::swap(u, v);
  while (v != 0) {
    const std::uint32_t r = u % v;
    u = v;
    v = r;
  }
  if (u > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return 0;
  return static_cast<std::int32_t>(u);
}

std::string LinearExpressionText(double a, double b) {
  std::string text;
  AppendLinearExpression(text, a, b);
  return text;
}

std::string ConstraintText(const Constraint& constraint) {
  std::string text;
  text.reserve(32);
  AppendLinearExpression(text, constraint.a, constraint.b);
  text += kRelationTexts[static_cast<int>(constraint.relation) & 1];
  text += RealToText(constraint.c, 6);
  return text;
}

void SetAxisLines(ProblemModel& model) {
  (void)ParseConstraintLine("y=0", model.axisXLine);
  (void)ParseConstraintLine("x=0", model.axisYLine);
}

void RebuildLines(ProblemModel& model) {
  for (int i = 1; i <= model.constraintCount; ++i) {
    const Constraint& c = model.constraints[i];
    ConstraintLine& line = model.lines[i];
    if (!SmallWholeConstraintLine(c, line) && !WholeConstraintLine(c, line) &&
        !ParseConstraintLine(ConstraintText(c), line)) {
      // Only a constraint that did not come through ConstraintFromText can
      // fail here; its own numbers then give the line.
      if (!BuildLine(c.a, c.b, c.c, line)) line = ConstraintLine{0, 0, -c.b, c.a, -c.c};
    }
  }
}

}  // namespace grafopt
