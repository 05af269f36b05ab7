#include "core/parser.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/number_shortcut.h"
#include "core/whole_line.h"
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

// CoefTerm(c, variable) written at `at`, with a "+" in front when `signed`
// and c > 0 (SignedCoefTerm); returns the end. No allocation.
char* PutCoefTerm(char* at, double c, char variable, bool withSign) {
  if (c == 0) return at;
  if (c == 1 || c == -1) {
    if (c == -1) *at++ = '-';
    if (c == 1 && withSign) *at++ = '+';
    *at++ = variable;
    return at;
  }
  if (withSign && c > 0) *at++ = '+';
  at = PutRealText(at, c, 3);
  *at++ = variable;
  return at;
}

}  // namespace

namespace {

// The checked syntax of a number text: where its digits run (with the point
// among them), its sign and exponent, and where its first non-zero digit
// lies.
struct NumberText {
  std::size_t numberStart = 0;  // the first digit or point
  bool negative = false;
  bool hasExponent = false;
  bool seenNonZero = false;
  long long lead = 0;      // the decimal position of the first non-zero digit
  long long exponent = 0;  // the exponent as written (clamped far out)
  // The mantissa's digits as one whole number while they are at most 15
  // (ShortNumberValue), their count and how many lie behind the point.
  std::uint64_t whole = 0;
  int digits = 0;
  int behindPoint = 0;
};

// Returns 1 for a number, 0 for a text that reads as 0.
int ScanNumber(std::string_view text, NumberText& t) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    t.negative = text[i] == '-';
    ++i;
  }
  t.numberStart = i;
  // Decimal position of the first non-zero digit, counted so that the value
  // lies in [10^(lead-1), 10^lead) before the exponent is applied.
  bool seenPoint = false;
  int digits = 0;
  for (; i < n; ++i) {
    const char ch = text[i];
    if (IsDigit(ch)) {
      if (++digits <= 15) t.whole = t.whole * 10 + static_cast<std::uint64_t>(ch - '0');
      if (seenPoint) ++t.behindPoint;
      if (ch != '0') t.seenNonZero = true;
      if (t.seenNonZero && !seenPoint) ++t.lead;  // an integer digit from the first non-zero one on
      if (!t.seenNonZero && seenPoint) --t.lead;  // a zero between the point and the first non-zero
    } else if (ch == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (digits == 0) return 0;
  t.digits = digits;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
    }
    const std::size_t expDigitsStart = j;
    for (; j < n && IsDigit(text[j]); ++j) {
      if (t.exponent < 1'000'000) t.exponent = t.exponent * 10 + (text[j] - '0');
    }
    if (j == expDigitsStart) return 0;
    if (expNegative) t.exponent = -t.exponent;
    t.hasExponent = true;
    i = j;
  }
  return i == n ? 1 : 0;
}

// The value of a scanned number by std::from_chars: the reference way.
std::optional<double> LibraryValue(std::string_view text, const NumberText& t) {
  // from_chars takes no "+"; the sign was read before.
  double value = 0;
  const char* first = text.data() + t.numberStart;
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large for a double: not a number. Too small: it reads as 0.
    if (t.seenNonZero && t.lead + t.exponent > 0) return std::nullopt;
    value = 0;
  } else if (result.ec != std::errc{} || result.ptr != last) {
    return 0.0;
  }
  return t.negative ? -value : value;
}

}  // namespace

std::optional<double> ReadNumberPlain(std::string_view text) {
  NumberText t;
  if (ScanNumber(text, t) == 0) return 0.0;
  return LibraryValue(text, t);
}

std::optional<double> ReadNumber(std::string_view text) {
  NumberText t;
  if (ScanNumber(text, t) == 0) return 0.0;
  double value = 0;
  if (!t.hasExponent && ShortNumberValue(t.whole, t.digits, t.behindPoint, value)) {
    return t.negative ? -value : value;
  }
  return LibraryValue(text, t);
}

namespace {

// True when `typed` without its blanks is `compact`.
bool SameWithoutBlanks(std::string_view typed, std::string_view compact) {
  // `compact` holds no blank, so a typed text no longer than it matches
  // only when it is the very same text.
  if (typed.size() <= compact.size()) return typed == compact;
  std::size_t k = 0;
  for (const char ch : typed) {
    if (ch == ' ') continue;
    if (k == compact.size() || compact[k] != ch) return false;
    ++k;
  }
  return k == compact.size();
}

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

bool ConstraintFromText(std::string_view text, Constraint& constraint, ConstraintLine& line) {
  double a = 0, b = 0, c = 0;
  ConstraintLine typed;
  if (!ReadConstraintNumbers(text, a, b, c) || !BuildLine(a, b, c, typed)) return false;
  Constraint parsed;
  parsed.a = typed.dy;
  parsed.b = -typed.dx;
  // -k is c divided by a coefficient and multiplied back, which can miss c
  // in its last bit: 1.4x>=3333333 would be stored as 3333333.0000000005,
  // written "3.33333E6" and read back as 3333330. A line left unreduced
  // keeps the typed c itself; a reduced one has the reduced -k.
  const bool reduced = typed.dx != -b || typed.dy != a;
  parsed.c = reduced || c == 0 ? -typed.k : c;
  parsed.relation =
      text.find('<') != std::string_view::npos ? Relation::LessOrEqual : Relation::GreaterOrEqual;
  ConstraintLine canonical;
  if (!WholeConstraintLine(parsed, canonical)) {
    // The parse reads a text without its blanks, so where the canonical
    // text is the typed one without them (as typed texts most often are),
    // its line is the typed line; only another text is read back.
    char buf[kConstraintTextMaxSize];
    const std::string_view written(buf,
                                   static_cast<std::size_t>(PutConstraintText(buf, parsed) - buf));
    if (SameWithoutBlanks(text, written)) {
      canonical = typed;
    } else if (!ParseConstraintLine(written, canonical)) {
      return false;
    }
  }
  constraint = parsed;
  line = canonical;
  return true;
}

bool ConstraintFromText(std::string_view text, Constraint& constraint) {
  ConstraintLine line;
  return ConstraintFromText(text, constraint, line);
}

namespace {

// ReadNumber's grammar, without its leading blanks: an optional sign,
// digits with an optional point, an optional exponent; one digit at least.
bool IsNumberText(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  int digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (IsDigit(t[i])) {
      ++digits;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t expStart = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    if (i == expStart) return false;
  }
  return i == t.size();
}

// A coefficient in front of a variable: nothing, a lone sign, or a number.
bool IsCoefficientText(std::string_view t) {
  return t.empty() || t == "+" || t == "-" || IsNumberText(t);
}

}  // namespace

bool IsWholeConstraintText(std::string_view text) {
  // The text without blanks, on the stack for texts of up to kShortTextMax bytes.
  char local[kShortTextMax];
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
  const std::string_view sv(s, len);
  std::size_t op = sv.find("<=");
  if (op == std::string_view::npos) op = sv.find(">=");
  std::size_t opLength = 2;
  if (op == std::string_view::npos) {
    op = sv.find('=');
    opLength = 1;
  }
  if (op == std::string_view::npos || !IsNumberText(sv.substr(op + opLength))) return false;
  std::string_view rest = sv.substr(0, op);
  const std::size_t xPos = FindVariable(rest, 'x');
  const bool xTerm = xPos != std::string_view::npos;
  if (xTerm) {
    if (!IsCoefficientText(rest.substr(0, xPos))) return false;
    rest.remove_prefix(xPos + 1);
  }
  if (rest.empty()) return xTerm;
  if (rest.back() != 'y' && rest.back() != 'Y') return false;
  const std::string_view yCoefficient = rest.substr(0, rest.size() - 1);
  if (xTerm && (yCoefficient.empty() || (yCoefficient[0] != '+' && yCoefficient[0] != '-'))) {
    return false;
  }
  return IsCoefficientText(yCoefficient);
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
  char buf[kConstraintTextMaxSize];
  char* at = PutCoefTerm(buf, a, 'x', false);
  at = PutCoefTerm(at, b, 'y', at != buf);
  return std::string(buf, at);
}

char* PutConstraintText(char* at, const Constraint& constraint) {
  char* const start = at;
  at = PutCoefTerm(at, constraint.a, 'x', false);
  at = PutCoefTerm(at, constraint.b, 'y', at != start);
  const char* relation = kRelationTexts[static_cast<int>(constraint.relation) & 1];
  *at++ = relation[0];
  *at++ = relation[1];
  return PutRealText(at, constraint.c, 6);
}

std::string ConstraintText(const Constraint& constraint) {
  char buf[kConstraintTextMaxSize];
  return std::string(buf, PutConstraintText(buf, constraint));
}

bool CanonicalTextLine(const Constraint& constraint, ConstraintLine& line) {
  char buf[kConstraintTextMaxSize];
  const char* end = PutConstraintText(buf, constraint);
  return ParseConstraintLine(std::string_view(buf, static_cast<std::size_t>(end - buf)), line);
}

void SetAxisLines(ProblemModel& model) {
  (void)ParseConstraintLine("y=0", model.axisXLine);
  (void)ParseConstraintLine("x=0", model.axisYLine);
}

namespace {

bool SameBits(double p, double q) {
  return std::bit_cast<std::uint64_t>(p) == std::bit_cast<std::uint64_t>(q);
}

}  // namespace

ConstraintLine LineOfConstraint(const Constraint& c) {
  ConstraintLine line;
  if (WholeConstraintLine(c, line) || CanonicalTextLine(c, line)) return line;
  // Only a constraint that did not come through ConstraintFromText can
  // fail here; its own numbers then give the line.
  if (!BuildLine(c.a, c.b, c.c, line)) line = ConstraintLine{0, 0, -c.b, c.a, -c.c};
  return line;
}

void KeepConstraint(ProblemModel& model, int i, const Constraint& constraint,
                    const ConstraintLine& line) {
  model.constraints[i] = constraint;
  model.lines[i] = line;
  model.lineSources[i] = LineSource{constraint.a, constraint.b, constraint.c, constraint.relation};
  KeepSearchRows(model, i);
}

void RemoveConstraint(ProblemModel& model, int k) {
  const int n = model.constraintCount;
  for (int i = k; i < n; ++i) {
    model.constraints[i] = model.constraints[i + 1];
    model.lines[i] = model.lines[i + 1];
    model.lineSources[i] = model.lineSources[i + 1];
    KeepSearchRows(model, i);
  }
  model.lineSources[n] = LineSource{};
  model.constraintCount = static_cast<std::uint8_t>(n - 1);
}

bool LineIsKept(const ProblemModel& model, int i) {
  const Constraint& c = model.constraints[i];
  const LineSource& s = model.lineSources[i];
  return SameBits(s.a, c.a) && SameBits(s.b, c.b) && SameBits(s.c, c.c) && s.relation == c.relation;
}

namespace {

// LineIsKept for constraints 1 to n, the usual case of a Solve, found
// without a branch per constraint: the differences of the bits of all
// numbers and relations or-ed together.
bool AllLinesKept(const ProblemModel& model, int n) {
#if defined(__SSE2__)
  __m128i numbers = _mm_setzero_si128();
  std::uint8_t relations = 0;
  for (int i = 1; i <= n; ++i) {
    const Constraint& c = model.constraints[i];
    const LineSource& s = model.lineSources[i];
    const __m128i ab = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&c.a)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(&s.a)));
    const __m128i cc = _mm_xor_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&c.c)),
                                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&s.c)));
    numbers = _mm_or_si128(numbers, _mm_or_si128(ab, cc));
    relations |= static_cast<std::uint8_t>(s.relation) ^ static_cast<std::uint8_t>(c.relation);
  }
  return relations == 0 &&
         _mm_movemask_epi8(_mm_cmpeq_epi8(numbers, _mm_setzero_si128())) == 0xFFFF;
#else
  bool kept = true;
  for (int i = 1; i <= n; ++i) kept &= LineIsKept(model, i);
  return kept;
#endif
}

}  // namespace

void RebuildLines(ProblemModel& model) {
  // The count is read once: nothing here changes it.
  const int n = model.constraintCount;
  const bool changed = !AllLinesKept(model, n);
  for (int i = 1; changed && i <= n; ++i) {
    if (LineIsKept(model, i)) continue;
    const Constraint& c = model.constraints[i];
    model.lines[i] = LineOfConstraint(c);
    model.lineSources[i] = LineSource{c.a, c.b, c.c, c.relation};
    KeepSearchRows(model, i);
  }
  // The side row behind the last constraint becomes one that always
  // passes (it may hold the row of a constraint cut off by a direct write
  // of the count), so the slot it belonged to no longer keeps its line.
  if (n < kMaxConstraints) {
    SetPassingSideRow(model.sideRows, n);
    model.lineSources[n + 1] = LineSource{};
  }
}

}  // namespace grafopt
