#include "core/whole_line.h"

#include <cmath>
#include <cstdint>

#include "core/parser.h"

namespace grafopt {
namespace {

// Below 2^31 in magnitude (which a not-a-number is not) the conversion
// truncates, and a whole number converts back to itself.
bool SmallWhole(double v, std::int32_t& whole) {
  if (!(std::fabs(v) < 2147483648.0)) return false;
  whole = static_cast<std::int32_t>(v);
  return static_cast<double>(whole) == v;
}

std::int32_t Magnitude(std::int32_t i) { return i < 0 ? -i : i; }  // |i| < 2^31

}  // namespace

bool WholeConstraintLine(const Constraint& c, ConstraintLine& line) {
  std::int32_t ia = 0, ib = 0, ic = 0;
  if (!SmallWhole(c.a, ia) || !SmallWhole(c.b, ib) || !SmallWhole(c.c, ic)) return false;
  if (ia == 0 && ib == 0) return false;
  // BuildLine and NormalizeLine of the text's numbers, without the checks
  // that cannot fail here: the constant term k = dx·y0 − dy·x0 is −c to
  // within two roundings (2^-21 at most), so it reads as the whole number
  // −c, and every number is finite and within 32 bits.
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
  // A coefficient of magnitude 1 leaves nothing to divide by.
  std::int32_t g = Magnitude(ia) == 1 || Magnitude(ib) == 1 ? 1 : Gcd(ib, ia);
  if (g > 1) {
    g = Gcd(ic, g);
    if (g > 1) {
      l.dx /= g;
      l.dy /= g;
      l.k /= g;
    }
  }
  line = l;
  return true;
}

}  // namespace grafopt
