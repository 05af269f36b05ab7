#include "core/recession.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/geometry.h"

namespace grafopt {
namespace {

int Sign(double v) { return (v > 0) - (v < 0); }

// |a·b| as m · 2^e with m an integer of at most 106 bits; m = 0 for a zero product.
struct ExactMagnitude {
  unsigned __int128 m = 0;
  int e = 0;
};

ExactMagnitude ExactProductMagnitude(double a, double b) {
  ExactMagnitude r;
  if (a == 0 || b == 0) return r;
  int ea = 0, eb = 0;
  // frexp gives |a| = fa · 2^ea with fa in [0.5, 1); fa · 2^53 is an integer.
  const double fa = std::frexp(std::fabs(a), &ea);
  const double fb = std::frexp(std::fabs(b), &eb);
  const auto ma = static_cast<std::uint64_t>(std::ldexp(fa, 53));
  const auto mb = static_cast<std::uint64_t>(std::ldexp(fb, 53));
  r.m = static_cast<unsigned __int128>(ma) * mb;
  r.e = ea + eb - 106;
  return r;
}

int BitLength(unsigned __int128 v) {
  const auto hi = static_cast<std::uint64_t>(v >> 64);
  const auto lo = static_cast<std::uint64_t>(v);
  if (hi != 0) return 128 - __builtin_clzll(hi);
  return lo != 0 ? 64 - __builtin_clzll(lo) : 0;
}

// Compares two non-zero exact magnitudes: -1, 0 or 1.
int CompareMagnitudes(const ExactMagnitude& x, const ExactMagnitude& y) {
  const int lx = BitLength(x.m) + x.e;
  const int ly = BitLength(y.m) + y.e;
  if (lx != ly) return lx < ly ? -1 : 1;
  // Same leading bit position: align the one with the larger exponent; its
  // bit length then equals the other's (at most 106), so nothing overflows.
  unsigned __int128 mx = x.m, my = y.m;
  if (x.e > y.e) mx <<= (x.e - y.e);
  if (y.e > x.e) my <<= (y.e - x.e);
  return (mx > my) - (mx < my);
}

int ExactSlow(double ax, double ay, double bx, double by) {
  const int s1 = Sign(ax) * Sign(bx);
  const int s2 = Sign(ay) * Sign(by);
  if (s1 == 0) return s2;
  if (s2 == 0 || s1 == s2) return s1;
  const int c = CompareMagnitudes(ExactProductMagnitude(ax, bx), ExactProductMagnitude(ay, by));
  return c == 0 ? 0 : (c > 0 ? s1 : s2);
}

// Within this range no product of two values over- or underflows.
bool InSafeRange(double v) {
  const double m = std::fabs(v);
  return m == 0 || (m >= 0x1p-400 && m <= 0x1p400);
}

// The number of significant bits of a normal double's mantissa.
int SignificantBits(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  return 53 - __builtin_ctzll(mantissa);
}

// Requires: a and b in the safe range. True when a·b is a double exactly.
bool ExactProduct(double a, double b) {
  return a == 0 || b == 0 || SignificantBits(a) + SignificantBits(b) <= 53;
}

// The sign when the rounded sum is too close to 0 to tell, or a product
// over- or underflows.
[[gnu::noinline]] int DotSignNearZero(double ax, double ay, double bx, double by) {
  if (InSafeRange(ax) && InSafeRange(ay) && InSafeRange(bx) && InSafeRange(by) &&
      ExactProduct(ax, bx) && ExactProduct(ay, by)) {
    // Exact products (the usual case for whole coefficients): a sum of two
    // doubles rounds to 0 only when it is 0, and keeps its sign otherwise.
    return Sign(ax * bx + ay * by);
  }
  return ExactSlow(ax, ay, bx, by);
}

inline int DotSign(double ax, double ay, double bx, double by) {
  const double p = ax * bx;
  const double q = ay * by;
  const double s = p + q;
  const double m = std::fabs(p) + std::fabs(q);
  // Each rounding is within 2^-53 of its result, and with m at least 2^-900
  // an underflowing product is off by far less than the bound: beyond it the
  // computed sign is the exact one. An overflow makes m infinite and fails.
  if (m >= 0x1p-900 && m <= 0x1p1000 && std::fabs(s) > 0x1p-51 * m) return Sign(s);
  return DotSignNearZero(ax, ay, bx, by);
}

// The outward normal of the half-plane that the side test of constraint i keeps.
void OutwardNormal(const ConstraintLine& line, const Constraint& c, double& nx, double& ny) {
  if (line.dx == 0) {
    // x (rel) x0
    const bool less = EffectiveRelation(c.relation, c.a) == Relation::LessOrEqual;
    nx = less ? 1 : -1;
    ny = 0;
    return;
  }
  // y (rel) (dy/dx)·x + ...: below the line is -dy·x + dx·y <= ... for dx > 0.
  const bool less = EffectiveRelation(c.relation, c.b) == Relation::LessOrEqual;
  const bool flip = less != (line.dx > 0);
  nx = flip ? line.dy : -line.dy;
  ny = flip ? -line.dx : line.dx;
}

}  // namespace

int ExactDotSign(double ax, double ay, double bx, double by) { return DotSign(ax, ay, bx, by); }

ObjectiveUnboundedness FindObjectiveUnboundedness(const ProblemModel& model) {
  const int n = model.constraintCount;
  std::array<double, kMaxConstraints + 1> nx{}, ny{};
  for (int i = 1; i <= n; ++i) OutwardNormal(model.lines[i], model.constraints[i], nx[i], ny[i]);

  ObjectiveUnboundedness result;
  // `own` is the constraint whose line the direction runs along (0 for an
  // axis direction): the direction lies on that line's boundary exactly.
  auto consider = [&](double dx, double dy, int own) {
    for (int j = 1; j <= n; ++j) {
      if (j != own && DotSign(nx[j], ny[j], dx, dy) > 0) return;  // leaves the region
    }
    const int z = DotSign(model.objectiveA, model.objectiveB, dx, dy);
    if (z > 0) result.above = true;
    if (z < 0) result.below = true;
  };
  for (int i = 1; i <= n && !(result.above && result.below); ++i) {
    const ConstraintLine& line = model.lines[i];
    consider(line.dx, line.dy, i);
    consider(-line.dx, -line.dy, i);
  }
  consider(1, 0, 0);
  consider(-1, 0, 0);
  consider(0, 1, 0);
  consider(0, -1, 0);
  return result;
}

}  // namespace grafopt
