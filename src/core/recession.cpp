#include "core/recession.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/exact_decimal.h"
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
// over- or underflows. Kept out of line, as are the decimal fallbacks below:
// RoundedDotSign is inlined into the recession candidates' loop, where it
// almost always decides from the rounded sum, and the rarely taken exact
// code would only crowd that loop.
[[gnu::noinline]] int DotSignNearZero(double ax, double ay, double bx, double by) {
  if (InSafeRange(ax) && InSafeRange(ay) && InSafeRange(bx) && InSafeRange(by) &&
      ExactProduct(ax, bx) && ExactProduct(ay, by)) {
    // Exact products (the usual case for whole coefficients): a sum of two
    // doubles rounds to 0 only when it is 0, and keeps its sign otherwise.
    return Sign(ax * bx + ay * by);
  }
  return ExactSlow(ax, ay, bx, by);
}

// The sign of ax·bx + ay·by from the rounded sum when that lies more than
// `bound` · (|ax·bx| + |ay·by|) away from 0; otherwise from `nearZero`. With
// the sizes at least 2^-900 an underflowing product is off by far less than
// any bound used here; an overflow makes the sizes infinite and fails.
// The sizes within which the rounded sum decides.
constexpr double kLeastRoundedSize = 0x1p-900;
constexpr double kGreatestRoundedSize = 0x1p1000;

template <int (*nearZero)(double, double, double, double)>
inline int RoundedDotSign(double ax, double ay, double bx, double by, double bound) {
  const double p = ax * bx;
  const double q = ay * by;
  const double s = p + q;
  const double m = std::fabs(p) + std::fabs(q);
  if (m >= kLeastRoundedSize && m <= kGreatestRoundedSize && std::fabs(s) > bound * m) {
    return Sign(s);
  }
  return nearZero(ax, ay, bx, by);
}

// Each rounding is within 2^-53 of its result: beyond 2^-51 of the sizes the
// computed sign is the exact one.
inline int DotSign(double ax, double ay, double bx, double by) {
  return RoundedDotSign<DotSignNearZero>(ax, ay, bx, by, 0x1p-51);
}

int DecimalLength(unsigned __int128 v) {
  int n = 0;
  for (; v != 0; v /= 10) ++n;
  return n;
}

unsigned __int128 Pow10(int k) {
  unsigned __int128 p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

// Compares |x·y| with |u·w|, all non-zero decimals: -1, 0 or 1.
int CompareDecimalProducts(const ShortDecimal& x, const ShortDecimal& y, const ShortDecimal& u,
                           const ShortDecimal& w) {
  // Each product has at most 34 digits (below 2^113).
  unsigned __int128 p = static_cast<unsigned __int128>(x.m) * y.m;
  unsigned __int128 q = static_cast<unsigned __int128>(u.m) * w.m;
  const int ep = x.e + y.e;
  const int eq = u.e + w.e;
  const int lp = DecimalLength(p) + ep;
  const int lq = DecimalLength(q) + eq;
  if (lp != lq) return lp < lq ? -1 : 1;
  // Same leading digit place: scaling the one with the larger exponent gives
  // it the other's digit count (at most 34), which fits.
  if (ep > eq) p *= Pow10(ep - eq);
  if (eq > ep) q *= Pow10(eq - ep);
  return (p > q) - (p < q);
}

[[gnu::noinline]] int DecimalDotSignSlow(double ax, double ay, double bx, double by) {
  const ShortDecimal dax = ToShortDecimal(ax), day = ToShortDecimal(ay);
  const ShortDecimal dbx = ToShortDecimal(bx), dby = ToShortDecimal(by);
  const int s1 = dax.sign * dbx.sign;
  const int s2 = day.sign * dby.sign;
  if (s1 == 0) return s2;
  if (s2 == 0 || s1 == s2) return s1;
  const int c = CompareDecimalProducts(dax, dbx, day, dby);
  return c == 0 ? 0 : (c > 0 ? s1 : s2);
}

bool WholeUpTo2p53(double v) {
  return std::fabs(v) <= 0x1p53 && static_cast<double>(static_cast<std::int64_t>(v)) == v;
}

[[gnu::noinline]] int DecimalDotSignNearZero(double ax, double ay, double bx, double by) {
  // A zero in each product (an axis direction against an axis line, the
  // usual case here): both products are 0 as typed.
  if ((ax == 0 || bx == 0) && (ay == 0 || by == 0)) return 0;
  // Whole numbers up to 2^53 are their own shortest decimals: the exact
  // binary sign is the decimal one.
  if (WholeUpTo2p53(ax) && WholeUpTo2p53(ay) && WholeUpTo2p53(bx) && WholeUpTo2p53(by)) {
    return DotSignNearZero(ax, ay, bx, by);
  }
  return DecimalDotSignSlow(ax, ay, bx, by);
}

// Beyond 2^-48 of the sizes the rounded sum has the decimal sign (see
// DecimalDotSign).
constexpr double kDecimalRoundedBound = 0x1p-48;

// The sign of ax·bx + ay·by with each double taken as its shortest decimal.
// The exercise's numbers are decimals (the constraint texts and the objective
// edits): Z = x - 10y runs exactly along the edge y = 0.1x, though the doubles
// of 0.1 and 10 do not cancel. Away from 0 the rounded sum has the sign: a
// normal double and its shortest decimal differ by at most 2^-53 of its size.
// Requires: no subnormal argument (DecimalDotSignSlow takes those).
inline int DecimalDotSign(double ax, double ay, double bx, double by) {
  return RoundedDotSign<DecimalDotSignNearZero>(ax, ay, bx, by, kDecimalRoundedBound);
}

// v != 0 && |v| < 2^-1022: the exponent bits 0 and the mantissa not, which
// is the bits without the sign, shifted up, in [1, 2^53).
bool Subnormal(double v) {
  const std::uint64_t twice = std::bit_cast<std::uint64_t>(v) << 1;
  return twice - 1 < (std::uint64_t{1} << 53) - 1;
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

int ExactDecimalDotSign(double ax, double ay, double bx, double by) {
  if (Subnormal(ax) || Subnormal(ay) || Subnormal(bx) || Subnormal(by)) {
    return DecimalDotSignSlow(ax, ay, bx, by);
  }
  return DecimalDotSign(ax, ay, bx, by);
}

namespace {

// The candidates of the recession cone, each tested with `sign` (a dot-product sign).
template <typename SignFn>
ObjectiveUnboundedness Unboundedness(const ProblemModel& model, const double* nx, const double* ny,
                                     SignFn sign) {
  const int n = model.constraintCount;
  ObjectiveUnboundedness result;
  // `own` is the constraint whose line the direction runs along (0 for an
  // axis direction): the direction lies on that line's boundary exactly.
  // Z's sign along the direction comes first: a direction that could set
  // no flag that is not set yet needs no test against the constraints.
  auto consider = [&](double dx, double dy, int own) {
    const int z = sign(model.objectiveA, model.objectiveB, dx, dy);
    if (z == 0 || (z > 0 ? result.above : result.below)) return;
    for (int j = 1; j <= n; ++j) {
      if (j != own && sign(nx[j], ny[j], dx, dy) > 0) return;  // leaves the region
    }
    (z > 0 ? result.above : result.below) = true;
  };
  for (int i = 1; i <= n && !(result.above && result.below); ++i) {
    const ConstraintLine& line = model.lines[i];
    consider(line.dx, line.dy, i);
    consider(-line.dx, -line.dy, i);
  }
  // Two normals that are not parallel (as typed) make the cone pointed: each
  // of its edges lies along a constraint's line, so the directions above
  // hold all it has, and the axis directions add nothing.
  if (n >= 2 && sign(nx[1], ny[1], ny[2], -nx[2]) != 0) return result;
  consider(1, 0, 0);
  consider(-1, 0, 0);
  consider(0, 1, 0);
  consider(0, -1, 0);
  return result;
}

}  // namespace

ObjectiveUnboundedness FindObjectiveUnboundedness(const ProblemModel& model) {
  const int n = model.constraintCount;
  std::array<double, kMaxConstraints + 1> nx, ny;  // 1..n written below
  bool subnormal = Subnormal(model.objectiveA) || Subnormal(model.objectiveB);
  for (int i = 1; i <= n; ++i) {
    OutwardNormal(model.lines[i], model.constraints[i], nx[i], ny[i]);
    subnormal = subnormal || Subnormal(model.lines[i].dx) || Subnormal(model.lines[i].dy);
  }
  if (subnormal) return Unboundedness(model, nx.data(), ny.data(), DecimalDotSignSlow);
  return Unboundedness(model, nx.data(), ny.data(), [](double ax, double ay, double bx, double by) {
    return DecimalDotSign(ax, ay, bx, by);
  });
}

namespace {

// The constraint line that walk vertexes k and k + 1 (the last and the
// first for k = n) both lie on; 0 when they share none.
int EdgeLine(const ProblemModel& model, int k) {
  const VertexOrigin& a = model.vertexOrigins[k];
  const VertexOrigin& b = model.vertexOrigins[k == model.vertexCount ? 1 : k + 1];
  if (a.line1 == b.line1 || a.line1 == b.line2) return a.line1;
  if (a.line2 == b.line1 || a.line2 == b.line2) return a.line2;
  return 0;
}

}  // namespace

namespace {

// The outward normal of constraint `line`, which a walk edge lies on. False
// for no constraint (0), or one whose line has a subnormal direction (which
// the decimal signs do not take).
[[gnu::always_inline]] inline bool EdgeNormal(const ProblemModel& model, int line, double& nx,
                                              double& ny) {
  if (line == 0) return false;
  const ConstraintLine& l = model.lines[line];
  if (Subnormal(l.dx) || Subnormal(l.dy)) return false;
  OutwardNormal(l, model.constraints[line], nx, ny);
  return true;
}

}  // namespace

bool WalkEdgesEncloseRegion(const ProblemModel& model) {
  const int n = model.vertexCount;
  if (n < 3) return false;
  const int edges[3] = {EdgeLine(model, 1), EdgeLine(model, 1 + n / 3),
                        EdgeLine(model, 1 + (2 * n) / 3)};
  double nx[3], ny[3];
  for (int i = 0; i < 3; ++i) {
    if (edges[i] == 0) return false;
    const ConstraintLine& line = model.lines[edges[i]];
    if (Subnormal(line.dx) || Subnormal(line.dy)) return false;
    OutwardNormal(line, model.constraints[edges[i]], nx[i], ny[i]);
  }
  // The origin is strictly inside the triangle of the three normals when
  // the three cross products ni x nj = nxi·nyj - nyi·nxj share one strict sign.
  // Mostly the rounded products decide all three, as DecimalDotSign would
  // decide each (its tests, the size range taken once for the three), and
  // no sign so decided is 0.
  // (ny0·-nx1 is -(ny0·nx1) exactly, and adding it is subtracting this.)
  const double p0 = nx[0] * ny[1], q0 = ny[0] * nx[1];
  const double p1 = nx[1] * ny[2], q1 = ny[1] * nx[2];
  const double p2 = nx[2] * ny[0], q2 = ny[2] * nx[0];
  const double c0 = p0 - q0, c1 = p1 - q1, c2 = p2 - q2;
  const double m0 = std::fabs(p0) + std::fabs(q0);
  const double m1 = std::fabs(p1) + std::fabs(q1);
  const double m2 = std::fabs(p2) + std::fabs(q2);
  if (std::min({m0, m1, m2}) >= kLeastRoundedSize &&
      std::max({m0, m1, m2}) <= kGreatestRoundedSize && std::fabs(c0) > kDecimalRoundedBound * m0 &&
      std::fabs(c1) > kDecimalRoundedBound * m1 && std::fabs(c2) > kDecimalRoundedBound * m2) {
    return (c0 > 0) == (c1 > 0) && (c1 > 0) == (c2 > 0);
  }
  const int s01 = DecimalDotSign(nx[0], ny[0], ny[1], -nx[1]);
  const int s12 = DecimalDotSign(nx[1], ny[1], ny[2], -nx[2]);
  const int s20 = DecimalDotSign(nx[2], ny[2], ny[0], -nx[0]);
  return s01 != 0 && s01 == s12 && s12 == s20;
}

bool WalkEdgesTurnOneWay(const ProblemModel& model) {
  const int n = model.vertexCount;
  if (n < 3) return false;
  const int firstLine = EdgeLine(model, 1);
  double firstX = 0, firstY = 0;
  if (!EdgeNormal(model, firstLine, firstX, firstY)) return false;
  // Edge k's normal against the one before it; k = n + 1 closes the walk
  // with the first edge again.
  int previous = firstLine;
  double px = firstX, py = firstY;
  int turn = 0;
  for (int k = 2; k <= n + 1; ++k) {
    const int line = k <= n ? EdgeLine(model, k) : firstLine;
    if (line == previous) continue;
    double nx = firstX, ny = firstY;
    if (k <= n && !EdgeNormal(model, line, nx, ny)) return false;
    // The sign of the cross product p x n = px·ny - py·nx.
    const int s = DecimalDotSign(px, py, ny, -nx);
    if (s == 0 || (turn != 0 && s != turn)) return false;
    turn = s;
    previous = line;
    px = nx;
    py = ny;
  }
  return turn != 0;
}

}  // namespace grafopt
