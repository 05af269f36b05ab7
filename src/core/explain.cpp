#include "core/explain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/exact_decimal.h"
#include "core/geometry.h"
#include "core/parser.h"
#include "core/recession.h"
#include "numtext/real_format.h"

namespace grafopt {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Vec {
  double x = 0;
  double y = 0;
};

Vec operator-(const Vec& v) { return Vec{-v.x, -v.y}; }

// Exact signs with each number taken as the decimal that was typed, as the
// Solve's unboundedness test takes them.
int DotSign(const Vec& u, const Vec& v) { return ExactDecimalDotSign(u.x, u.y, v.x, v.y); }
// The sign of u.x·v.y − u.y·v.x: 1 when v lies counter-clockwise of u.
int CrossSign(const Vec& u, const Vec& v) { return ExactDecimalDotSign(u.x, u.y, v.y, -v.x); }

// Both coordinates whole and below 2^26: a cross product of two such
// vectors is exact in doubles (the products below 2^52, their difference
// too), so its sign needs no exact arithmetic.
bool SmallWhole(const Vec& v) {
  auto small = [](double w) {
    return std::fabs(w) < 0x1p26 && static_cast<double>(static_cast<std::int32_t>(w)) == w;
  };
  return small(v.x) && small(v.y);
}

int SmallCrossSign(const Vec& u, const Vec& v) {
  const double d = u.x * v.y - u.y * v.x;
  return (d > 0) - (d < 0);
}

long double Cross(const Vec& u, const Vec& v) {
  return static_cast<long double>(u.x) * v.y - static_cast<long double>(u.y) * v.x;
}

int SignOf(long double v) { return (v > 0) - (v < 0); }

bool IsLess(const Constraint& c) { return c.relation == Relation::LessOrEqual; }

// A number as the canonical text shows it: RealToText with `digits`, read
// back. A whole number within 32 bits is written in full, so it is itself.
double ShownNumber(double v, int digits) {
  if (std::fabs(v) < 2147483648.0 && static_cast<double>(static_cast<std::int32_t>(v)) == v) {
    return v + 0.0;
  }
  char text[kRealTextMaxSize];
  const char* end = PutRealText(text, v, digits);
  const std::optional<double> read = ReadNumber(std::string_view(text, end - text));
  return read ? *read + 0.0 : v;
}

// Every constraint in its outward form n·(x, y) <= r, with the numbers of
// its canonical text, and the signs of the cross products of the normals.
struct Rows {
  int count = 0;
  std::array<Vec, kMaxConstraints + 1> n{};
  std::array<double, kMaxConstraints + 1> r{};
  std::array<bool, kMaxConstraints + 1> less{};
  // cross[i][j] = sign of n_i × n_j, exactly.
  std::array<std::array<std::int8_t, kMaxConstraints + 1>, kMaxConstraints + 1> cross{};
  // Every number is 0 or between 2^-100 and 2^100 in size: no product of
  // three of them under- or overflows in doubles, and with a gradient of
  // such numbers every multiplier that is not 0 in doubles and every value
  // of a pair lies between 2^-600 and 2^600.
  bool modest = true;
};

bool Modest(double v) {
  const double m = std::fabs(v);
  return m == 0 || (m >= 0x1p-100 && m <= 0x1p100);
}

void BuildRows(const ProblemModel& model, Rows& rows) {
  rows.count = model.constraintCount;
  for (int i = 1; i <= rows.count; ++i) {
    const CanonicalConstraint c = CanonicalOf(model, i);
    const auto k = static_cast<std::size_t>(i);
    rows.less[k] = IsLess(model.constraints[i]);
    rows.n[k] = Vec{c.nx, c.ny};
    rows.r[k] = rows.less[k] ? c.c : -c.c + 0.0;
    rows.modest = rows.modest && Modest(c.nx) && Modest(c.ny) && Modest(c.c);
  }
  std::array<bool, kMaxConstraints + 1> small{};
  for (int i = 1; i <= rows.count; ++i) {
    small[static_cast<std::size_t>(i)] = SmallWhole(rows.n[static_cast<std::size_t>(i)]);
  }
  for (int i = 1; i <= rows.count; ++i) {
    for (int j = i + 1; j <= rows.count; ++j) {
      const Vec& ni = rows.n[static_cast<std::size_t>(i)];
      const Vec& nj = rows.n[static_cast<std::size_t>(j)];
      const auto s = static_cast<std::int8_t>(small[static_cast<std::size_t>(i)] &&
                                                      small[static_cast<std::size_t>(j)]
                                                  ? SmallCrossSign(ni, nj)
                                                  : CrossSign(ni, nj));
      rows.cross[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = s;
      rows.cross[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] =
          static_cast<std::int8_t>(-s);
    }
  }
}

// The sign of the determinant of rows p, q and m: times the sign of
// n_p × n_q, the sign of the slack of m at the crossing of p and q.
int Det3Sign(const Rows& rows, int p, int q, int m) {
  auto row = [&rows](int i) {
    const auto k = static_cast<std::size_t>(i);
    return std::array<double, 3>{rows.n[k].x, rows.n[k].y, rows.r[k]};
  };
  return ExactDecimalDet3Sign({row(p), row(q), row(m)});
}

// ---- ranges of optimality ----

// Generators of a cone, as (free, fixed) coordinates; the range is of the
// free coordinate t·F with (t·F, F) in the cone.
struct RangeEnd {
  bool infinite = false;
  bool set = false;
  Vec generator{};  // y > 0: the end is at t = x / y
};

// t(u) < t(v) for u.y > 0, v.y > 0 is u.x·v.y < v.x·u.y.
bool RatioLess(const Vec& u, const Vec& v) { return CrossSign(u, v) < 0; }

void OfferLow(RangeEnd& low, const Vec* g) {
  if (low.infinite) return;
  if (g == nullptr) {
    low.infinite = true;
    return;
  }
  if (!low.set || RatioLess(*g, low.generator)) low.generator = *g;
  low.set = true;
}

void OfferHigh(RangeEnd& high, const Vec* g) {
  if (high.infinite) return;
  if (g == nullptr) {
    high.infinite = true;
    return;
  }
  if (!high.set || RatioLess(high.generator, *g)) high.generator = *g;
  high.set = true;
}

// The pair cone(u, v) (u may equal v) on the line y = 1: an interval of t,
// offered to low and high. Requires: u.y > 0.
void OfferPair(const Vec& u, const Vec& v, RangeEnd& low, RangeEnd& high) {
  if (v.y > 0) {
    const bool uFirst = !RatioLess(v, u);
    OfferLow(low, uFirst ? &u : &v);
    OfferHigh(high, uFirst ? &v : &u);
    return;
  }
  // v points along or below the x axis: the cone runs off towards +x or -x
  // through the side that the shorter turn from u to v crosses.
  const int turn = CrossSign(u, v);
  if (turn < 0) {  // clockwise from u: through +x
    OfferLow(low, &u);
    OfferHigh(high, nullptr);
  } else if (turn > 0) {
    OfferLow(low, nullptr);
    OfferHigh(high, &u);
  } else {  // v opposite to u: the cone is a line
    OfferLow(low, &u);
    OfferHigh(high, &u);
  }
}

// The values of the free coordinate f with (f, fixed) in the cone that the
// generators span. A cone is the union of the cones of its pairs, so the
// range is the hull of the pairs' ranges. Requires: fixed != 0.
Interval RangeOf(const Vec* generators, int count, double fixed) {
  std::array<Vec, kMaxConstraints> g{};
  for (int i = 0; i < count; ++i) {
    // Mirror onto fixed > 0.
    g[static_cast<std::size_t>(i)] =
        Vec{generators[i].x, fixed > 0 ? generators[i].y : -generators[i].y};
  }
  const double f = std::fabs(fixed);
  RangeEnd low, high;
  for (int i = 0; i < count; ++i) {
    const Vec& u = g[static_cast<std::size_t>(i)];
    if (!(u.y > 0)) continue;
    for (int j = 0; j < count; ++j) OfferPair(u, g[static_cast<std::size_t>(j)], low, high);
  }
  auto at = [f](const Vec& u) {
    return static_cast<double>(static_cast<long double>(u.x) * f / u.y) + 0.0;
  };
  Interval r;
  // An end beyond the double range is infinite, and open as such an end is.
  r.low = low.infinite ? -kInfinity : at(low.generator);
  r.lowClosed = std::isfinite(r.low);
  r.high = high.infinite ? kInfinity : at(high.generator);
  r.highClosed = std::isfinite(r.high);
  if (!low.set && !low.infinite) r = Interval{kInfinity, -kInfinity, false, false};  // empty
  return r;
}

// ---- the optimum ----

struct Basis {
  int p = 0;
  int q = 0;
  double lambdaP = 0;
  double lambdaQ = 0;
  bool exact = false;
};

// The multiplier from its exact sign and its computed size.
double SignedValue(int sign, long double computed) {
  if (sign == 0) return 0;
  return static_cast<double>(sign * std::fabs(computed));
}

// The tightest pair of binding normals that holds the target with
// non-negative multipliers: no other binding normal lies strictly between
// the two. Without one, the vertex's own two lines (exact = false).
Basis ChooseBasis(const Rows& rows, const OptimumExplanation& e, const Vec& target,
                  const VertexOrigin& origin) {
  auto normal = [&rows](int i) { return rows.n[static_cast<std::size_t>(i)]; };
  auto crossSign = [&rows](int i, int j) {
    return int{rows.cross[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]};
  };
  auto solve = [&](int p, int q, bool exact) {
    const Vec np = normal(p), nq = normal(q);
    const int d = crossSign(p, q);
    const long double det = Cross(np, nq);
    Basis b{p, q, 0, 0, exact};
    if (d == 0) return b;
    b.lambdaP = SignedValue(CrossSign(target, nq) * d, Cross(target, nq) / det);
    b.lambdaQ = SignedValue(CrossSign(np, target) * d, Cross(np, target) / det);
    return b;
  };
  for (int i = 0; i < e.bindingCount; ++i) {
    for (int j = i + 1; j < e.bindingCount; ++j) {
      const int p = e.binding[static_cast<std::size_t>(i)];
      const int q = e.binding[static_cast<std::size_t>(j)];
      const int d = crossSign(p, q);
      if (d == 0) continue;
      if (CrossSign(target, normal(q)) * d < 0 || CrossSign(normal(p), target) * d < 0) continue;
      bool tight = true;
      for (int k = 0; k < e.bindingCount && tight; ++k) {
        const int m = e.binding[static_cast<std::size_t>(k)];
        if (m == p || m == q) continue;
        tight = !(crossSign(p, m) == d && crossSign(m, q) == d);
      }
      if (tight) return solve(p, q, true);
    }
  }
  return solve(origin.line1, origin.line2, false);
}

// True when a segment of positive length of line L runs from the vertex
// inside the region: one of the two directions along L leaves no binding
// constraint (the others have room at the vertex).
bool EdgeAlong(const Rows& rows, const OptimumExplanation& e, int line) {
  const Vec n = rows.n[static_cast<std::size_t>(line)];
  for (const Vec& d : {Vec{-n.y, n.x}, Vec{n.y, -n.x}}) {
    bool stays = true;
    for (int k = 0; k < e.bindingCount && stays; ++k) {
      stays =
          DotSign(rows.n[static_cast<std::size_t>(e.binding[static_cast<std::size_t>(k)])], d) <= 0;
    }
    if (stays) return true;
  }
  return false;
}

// ---- shadow prices ----
//
// Maximising h·x (h = (A, B) for the maximum, -(A, B) for the minimum), the
// optimal value as a function of one right-hand side r_m is, by duality,
// the least of the values λp·rp + λq·rq over the pairs of constraints whose
// outward normals hold h with multipliers λ >= 0 (each an affine function of
// r_m with slope λm), wherever the region is not empty. So the rate on each
// side of r_m is the least (rising) or the largest (falling) slope among the
// pairs whose value is the optimum, and it holds until a line of another
// slope crosses, or the region empties.

// Real is double, or long double where a multiplier or a pair's value lies
// near or beyond the ends of the double range (a price such as 3/9e-309 or
// 1e-323, a value such as 1e300·1e300): long double's exponent range holds
// them for any numbers typed, so no difference or ratio of them is NaN or
// a subnormal short of digits.
template <typename Real>
struct DualPair {
  int p = 0;
  int q = 0;
  int signP = 0;  // exact signs of the multipliers, >= 0
  int signQ = 0;
  Real lambdaP = 0;
  Real lambdaQ = 0;
  // Bounds that hold the exact multipliers (the numbers as typed): a
  // comparison they decide needs no exact arithmetic.
  double lowP = 0, highP = 0, lowQ = 0, highQ = 0;
  Real value = 0;
  // Its value is the optimum: every constraint with a positive multiplier
  // binds at the vertex (a dual solution is optimal exactly then).
  bool active = false;
};

template <typename Real>
struct DualPairs {
  static constexpr int kMaxPairs = kMaxConstraints * (kMaxConstraints - 1) / 2;
  // Entries from `count` on, and of `of` beyond `ofCount`, are left unset:
  // they are written before they are read.
  std::array<DualPair<Real>, kMaxPairs> pair;
  int count = 0;
  // The pairs that hold constraint i, by index.
  std::array<std::array<std::uint8_t, kMaxConstraints>, kMaxConstraints + 1> of;
  std::array<int, kMaxConstraints + 1> ofCount{};
  // Every multiplier and value is 0 or well inside the normal doubles, so
  // their differences and ratios neither overflow nor lose digits as
  // subnormals.
  bool wellInRange = true;
};

// v is 0 where its exact sign `sign` is 0, or well inside the normal
// doubles.
template <typename Real>
bool WellInRange(int sign, Real v) {
  const Real m = std::fabs(v);
  return (m == 0 && sign == 0) || (m >= 0x1p-900 && m <= 0x1p900);
}

// u × v, and a bound on how far it lies from the cross product of the
// decimals (each double is within 2^-53 of its decimal; the products and
// the difference each round once).
struct BoundedCross {
  double value = 0;
  double error = 0;
};
BoundedCross CrossWithError(const Vec& u, const Vec& v) {
  const double p1 = u.x * v.y;
  const double p2 = u.y * v.x;
  // Near the ends of the double range a product may under- or overflow:
  // no bound then, and the comparisons fall to exact arithmetic.
  const double size = std::fabs(p1) + std::fabs(p2);
  return BoundedCross{p1 - p2, size >= 0x1p-900 && size <= 0x1p900 ? 0x1p-49 * size : kInfinity};
}

[[gnu::noinline]] long double WideRatio(const Vec& u1, const Vec& u2, const Vec& s1,
                                        const Vec& s2) {
  return std::fabs(Cross(u1, u2) / Cross(s1, s2));
}

// |u1 × u2| / |d| (d = s1 × s2) with bounds on the exact ratio; the bounds
// are 0 and infinity where the errors leave the ratio undecided, and the
// ratio is then taken in long double, whose exponent range holds every
// product of two doubles (a product that under- or overflows in doubles
// would make it 0, infinite or NaN).
template <typename Real>
inline void RatioWithBounds(const Vec& u1, const Vec& u2, const Vec& s1, const Vec& s2,
                            const BoundedCross& d, Real& value, double& low, double& high) {
  const BoundedCross n = CrossWithError(u1, u2);
  const double dn = std::fabs(n.value), dd = std::fabs(d.value);
  if (!(dd > d.error) || !std::isfinite(n.error)) {
    value = static_cast<Real>(WideRatio(u1, u2, s1, s2));
    low = 0;
    high = kInfinity;
    return;
  }
  value = static_cast<Real>(dn) / dd;
  low = std::max(0.0, dn - n.error) / (dd + d.error) * (1 - 0x1p-50);
  high = (dn + n.error) / (dd - d.error) * (1 + 0x1p-50);
}

template <typename Real>
void FindDualPairs(const Rows& rows, const Vec& h,
                   const std::array<bool, kMaxConstraints + 1>& binds, DualPairs<Real>& out) {
  std::array<int, kMaxConstraints + 1> hCross{};  // sign of h × n_i
  for (int i = 1; i <= rows.count; ++i) {
    hCross[static_cast<std::size_t>(i)] = CrossSign(h, rows.n[static_cast<std::size_t>(i)]);
  }
  out.count = 0;
  out.ofCount = {};
  out.wellInRange = true;
  const bool modest = rows.modest && Modest(h.x) && Modest(h.y);
  for (int p = 1; p <= rows.count; ++p) {
    for (int q = p + 1; q <= rows.count; ++q) {
      const auto kp = static_cast<std::size_t>(p);
      const auto kq = static_cast<std::size_t>(q);
      const int d = rows.cross[kp][kq];
      if (d == 0) continue;
      const int signP = hCross[kq] * d;
      const int signQ = -hCross[kp] * d;
      if (signP < 0 || signQ < 0) continue;
      const int index = out.count++;
      DualPair<Real>& pair = out.pair[static_cast<std::size_t>(index)];
      pair = DualPair<Real>{};
      pair.p = p;
      pair.q = q;
      pair.signP = signP;
      pair.signQ = signQ;
      const BoundedCross det = CrossWithError(rows.n[kp], rows.n[kq]);
      if (signP != 0) {
        RatioWithBounds(h, rows.n[kq], rows.n[kp], rows.n[kq], det, pair.lambdaP, pair.lowP,
                        pair.highP);
      }
      if (signQ != 0) {
        RatioWithBounds(rows.n[kp], h, rows.n[kp], rows.n[kq], det, pair.lambdaQ, pair.lowQ,
                        pair.highQ);
      }
      pair.value = pair.lambdaP * rows.r[kp] + pair.lambdaQ * rows.r[kq];
      if (modest) {
        out.wellInRange = out.wellInRange && (signP == 0 || pair.lambdaP != 0) &&
                          (signQ == 0 || pair.lambdaQ != 0);
      } else {
        out.wellInRange = out.wellInRange && WellInRange(signP, pair.lambdaP) &&
                          WellInRange(signQ, pair.lambdaQ) && WellInRange(0, pair.value);
      }
      pair.active = (signP == 0 || binds[kp]) && (signQ == 0 || binds[kq]);
      for (const std::size_t k : {kp, kq}) {
        out.of[k][static_cast<std::size_t>(out.ofCount[k]++)] = static_cast<std::uint8_t>(index);
      }
    }
  }
}

template <typename Real>
Real SlopeOf(const DualPair<Real>& d, int m) {
  return m == d.p ? d.lambdaP : (m == d.q ? d.lambdaQ : 0);
}
template <typename Real>
int SlopeSign(const DualPair<Real>& d, int m) {
  return m == d.p ? d.signP : (m == d.q ? d.signQ : 0);
}

// The multiplier of m in a pair as the ratio (u1 × u2) / (s1 × s2).
struct Ratio {
  Vec u1, u2, s1, s2;
};

template <typename Real>
Ratio RatioOf(const Rows& rows, const Vec& h, const DualPair<Real>& d, int m) {
  const Vec np = rows.n[static_cast<std::size_t>(d.p)];
  const Vec nq = rows.n[static_cast<std::size_t>(d.q)];
  return m == d.p ? Ratio{h, nq, np, nq} : Ratio{np, h, np, nq};
}

// Appends the four terms of sign·(a1 × a2)·(b1 × b2).
void AddCrossProduct(DecimalTerm* terms, int& k, int sign, const Vec& a1, const Vec& a2,
                     const Vec& b1, const Vec& b2) {
  terms[k++] = DecimalTerm{sign, 4, {a1.x, a2.y, b1.x, b2.y}};
  terms[k++] = DecimalTerm{-sign, 4, {a1.x, a2.y, b1.y, b2.x}};
  terms[k++] = DecimalTerm{-sign, 4, {a1.y, a2.x, b1.x, b2.y}};
  terms[k++] = DecimalTerm{sign, 4, {a1.y, a2.x, b1.y, b2.x}};
}

// The comparison of two positive multipliers that their bounds leave open.
template <typename Real>
[[gnu::noinline]] int CompareSlopesExactly(const Rows& rows, const Vec& h, const DualPair<Real>& a,
                                           const DualPair<Real>& b, int m) {
  if (a.p == b.p && a.q == b.q) return 0;
  // Na/Da - Nb/Db has the sign of (Na·Db - Nb·Da)·Da·Db.
  const Ratio ra = RatioOf(rows, h, a, m);
  const Ratio rb = RatioOf(rows, h, b, m);
  DecimalTerm terms[8];
  int k = 0;
  AddCrossProduct(terms, k, 1, ra.u1, ra.u2, rb.s1, rb.s2);
  AddCrossProduct(terms, k, -1, rb.u1, rb.u2, ra.s1, ra.s2);
  const int da = rows.cross[static_cast<std::size_t>(a.p)][static_cast<std::size_t>(a.q)];
  const int db = rows.cross[static_cast<std::size_t>(b.p)][static_cast<std::size_t>(b.q)];
  return ExactDecimalSumSign(terms, k) * da * db;
}

// -1, 0 or 1 as the multiplier of m in pair a is less than, equal to or
// greater than in pair b; exact.
template <typename Real>
int CompareSlopes(const Rows& rows, const Vec& h, const DualPair<Real>& a, const DualPair<Real>& b,
                  int m) {
  const int sa = SlopeSign(a, m);
  const int sb = SlopeSign(b, m);
  if (sa == 0 || sb == 0) return (sa > sb) - (sa < sb);
  const double lowA = m == a.p ? a.lowP : a.lowQ, highA = m == a.p ? a.highP : a.highQ;
  const double lowB = m == b.p ? b.lowP : b.lowQ, highB = m == b.p ? b.highP : b.highQ;
  if (highA < lowB) return -1;
  if (lowA > highB) return 1;
  return CompareSlopesExactly(rows, h, a, b, m);
}

// The region stays empty once r_m falls at all: two constraints binding at
// the vertex (or one) hold -n_m with multipliers >= 0, so n_m·x >= r_m on
// the whole region.
bool NoRoomBelow(const Rows& rows, const OptimumExplanation& e, int m) {
  const auto km = static_cast<std::size_t>(m);
  for (int i = 0; i < e.bindingCount; ++i) {
    const int p = e.binding[static_cast<std::size_t>(i)];
    if (p == m) continue;
    const auto kp = static_cast<std::size_t>(p);
    if (rows.cross[km][kp] == 0 && DotSign(rows.n[km], rows.n[kp]) < 0) return true;
    for (int j = i + 1; j < e.bindingCount; ++j) {
      const int q = e.binding[static_cast<std::size_t>(j)];
      if (q == m) continue;
      const auto kq = static_cast<std::size_t>(q);
      const int d = rows.cross[kp][kq];
      if (d != 0 && -rows.cross[km][kq] * d >= 0 && -rows.cross[kp][km] * d >= 0) return true;
    }
  }
  return false;
}

// (μi·r_i + μj·r_j) / (n_i × n_j) in long double, μi = |t × n_j| and
// μj = |n_i × t| (0 where not `withI`, `withJ`).
[[gnu::noinline]] double WideLeastOfPair(const Rows& rows, const Vec& target, std::size_t ki,
                                         std::size_t kj, bool withI, bool withJ) {
  const long double muI = withI ? std::fabs(Cross(target, rows.n[kj])) : 0;
  const long double muJ = withJ ? std::fabs(Cross(rows.n[ki], target)) : 0;
  return static_cast<double>((muI * rows.r[ki] + muJ * rows.r[kj]) /
                             std::fabs(Cross(rows.n[ki], rows.n[kj])));
}

// The least n_m·x over the region of the other constraints (-infinity when
// they let it fall without bound): by duality, minus the least value
// μp·rp + μq·rq over the pairs (and single constraints) of the others whose
// normals hold -n_m with multipliers μ >= 0.
double LeastActivity(const Rows& rows, int m) {
  const auto km = static_cast<std::size_t>(m);
  const Vec target = -rows.n[km];
  const auto& side = rows.cross[km];  // sign of n_m × n_i
  bool found = false;
  double best = 0;
  auto offer = [&](double value) {
    if (!found || value < best) best = value;
    found = true;
  };
  // -n_m = μi·n_i + μj·n_j with μ >= 0 takes n_i on or counter-clockwise of
  // n_m (side >= 0), n_j on or clockwise of it (side <= 0), and n_i × n_j > 0.
  std::array<int, kMaxConstraints> left{}, right{};
  int leftCount = 0, rightCount = 0;
  for (int i = 1; i <= rows.count; ++i) {
    if (i == m) continue;
    const int s = side[static_cast<std::size_t>(i)];
    if (s >= 0) left[static_cast<std::size_t>(leftCount++)] = i;
    if (s <= 0) right[static_cast<std::size_t>(rightCount++)] = i;
  }
  for (int a = 0; a < leftCount; ++a) {
    const auto ki = static_cast<std::size_t>(left[static_cast<std::size_t>(a)]);
    if (side[ki] == 0 && DotSign(rows.n[km], rows.n[ki]) < 0) {
      const Vec ni = rows.n[ki];
      const long double mu = ni.x != 0 ? static_cast<long double>(target.x) / ni.x
                                       : static_cast<long double>(target.y) / ni.y;
      offer(static_cast<double>(mu * rows.r[ki]));
    }
    for (int b = 0; b < rightCount; ++b) {
      const auto kj = static_cast<std::size_t>(right[static_cast<std::size_t>(b)]);
      if (rows.cross[ki][kj] <= 0) continue;
      // μi = |t × n_j| / det, μj = |n_i × t| / det (0 where n_i or n_j
      // lies along n_m).
      // In doubles where no product under- or overflows and the determinant
      // is not 0 in doubles; in long double otherwise.
      if (rows.modest) {
        const double det = CrossWithError(rows.n[ki], rows.n[kj]).value;
        const double muI = side[kj] == 0 ? 0 : std::fabs(CrossWithError(target, rows.n[kj]).value);
        const double muJ = side[ki] == 0 ? 0 : std::fabs(CrossWithError(rows.n[ki], target).value);
        const double least = (muI * rows.r[ki] + muJ * rows.r[kj]) / det;
        if (std::isfinite(least)) {
          offer(least);
          continue;
        }
      }
      const double least = WideLeastOfPair(rows, target, ki, kj, side[kj] != 0, side[ki] != 0);
      if (!std::isnan(least)) offer(least);
    }
  }
  return found ? -best : -kInfinity;
}

Interval Between(double low, double high) {
  return Interval{low + 0.0, high + 0.0, std::isfinite(low), std::isfinite(high)};
}

// The least activities of the constraints, found when first asked for: they
// do not depend on Z, so the maximum and the minimum share them.
struct LeastActivities {
  std::array<double, kMaxConstraints + 1> value{};
  std::array<bool, kMaxConstraints + 1> known{};
  double Of(const Rows& rows, int m) {
    const auto k = static_cast<std::size_t>(m);
    if (!known[k]) value[k] = LeastActivity(rows, m);
    known[k] = true;
    return value[k];
  }
};

// The price of constraint m on both sides of its right-hand side.
template <typename Real>
void PriceOf(const Rows& rows, const Vec& h, int sense, const OptimumExplanation& e,
             const DualPairs<Real>& pairs, Real optimum, Real leastGapWithout, int m, bool binds,
             LeastActivities& least, ShadowPrice& price) {
  const auto km = static_cast<std::size_t>(m);
  const double r0 = rows.r[km];
  // The active pairs of least and of largest slope; an active pair without
  // m has slope 0, the least there is.
  const DualPair<Real>* up = nullptr;
  const DualPair<Real>* down = nullptr;
  for (int i = 0; i < pairs.count; ++i) {
    const DualPair<Real>& d = pairs.pair[static_cast<std::size_t>(i)];
    if (!d.active) continue;
    if (d.p != m && d.q != m) {
      if (up == nullptr || SlopeSign(*up, m) != 0) up = &d;
      if (down == nullptr) down = &d;
      continue;
    }
    if (up == nullptr || CompareSlopes(rows, h, d, *up, m) < 0) up = &d;
    if (down == nullptr || CompareSlopes(rows, h, d, *down, m) > 0) down = &d;
  }
  const Real slopeUp = SlopeOf(*up, m);
  const Real slopeDown = SlopeOf(*down, m);
  // The nearest crossing with a line of another slope on each side: every
  // pair without m has slope 0, below slopeUp when that is positive.
  Real reachUp = kInfinity, reachDown = kInfinity;
  if (SlopeSign(*up, m) > 0) reachUp = leastGapWithout / slopeUp;
  for (int j = 0; j < pairs.ofCount[km]; ++j) {
    const DualPair<Real>& d = pairs.pair[pairs.of[km][static_cast<std::size_t>(j)]];
    if (d.active) continue;
    const Real gap = std::max(Real{0}, d.value - optimum);
    const Real slope = SlopeOf(d, m);
    if (slopeUp - slope > 0 && CompareSlopes(rows, h, d, *up, m) < 0) {
      reachUp = std::min(reachUp, gap / (slopeUp - slope));
    }
    if (slope - slopeDown > 0 && CompareSlopes(rows, h, d, *down, m) > 0) {
      reachDown = std::min(reachDown, gap / (slope - slopeDown));
    }
  }
  const bool fallExists = !(binds && NoRoomBelow(rows, e, m));
  double low = static_cast<double>(r0 - reachDown);
  if (fallExists) low = std::min(std::max(low, least.Of(rows, m)), r0);
  const double high = static_cast<double>(r0 + reachUp);

  // From r to the c of the text (c = r for "<=", c = -r for ">="), and from
  // h·x to Z (Z = h·x for the maximum, -h·x for the minimum).
  const double c = rows.less[km] ? r0 : -r0 + 0.0;
  const PriceSide rFalls{fallExists, static_cast<double>(sense * slopeDown) + 0.0,
                         Between(low, r0)};
  const PriceSide rRises{true, static_cast<double>(sense * slopeUp) + 0.0, Between(r0, high)};
  price.rhs = c;
  if (rows.less[km]) {
    price.lowered = rFalls;
    price.raised = rRises;
  } else {
    price.lowered = PriceSide{true, -rRises.price + 0.0, Between(-rRises.range.high, c)};
    price.raised = PriceSide{fallExists, -rFalls.price + 0.0, Between(c, -rFalls.range.low)};
  }
  price.twoSided = fallExists && CompareSlopes(rows, h, *up, *down, m) != 0;
  if (price.twoSided) {
    price.price = price.raised.price;
    price.rhsRange = price.raised.range;
    return;
  }
  price.price = price.raised.exists ? price.raised.price : price.lowered.price;
  price.rhsRange = Between(price.lowered.exists ? price.lowered.range.low : c,
                           price.raised.exists ? price.raised.range.high : c);
}

// The price of every constraint at the optimum of e. False when no pair is
// active.
template <typename Real>
bool PriceEvery(const Rows& rows, const Vec& h, int sense, const DualPairs<Real>& pairs,
                const std::array<bool, kMaxConstraints + 1>& binds, LeastActivities& least,
                OptimumExplanation& e) {
  Real optimum = 0;
  bool any = false;
  for (int i = 0; i < pairs.count && !any; ++i) {
    if (pairs.pair[static_cast<std::size_t>(i)].active) {
      optimum = pairs.pair[static_cast<std::size_t>(i)].value;
      any = true;
    }
  }
  if (!any) return false;
  // The least gap above the optimum among the pairs without m: the least
  // of all, unless m is in that pair.
  auto leastGapWithout = [&pairs, optimum](int m) {
    Real gap = kInfinity;
    for (int i = 0; i < pairs.count; ++i) {
      const DualPair<Real>& d = pairs.pair[static_cast<std::size_t>(i)];
      if (!d.active && d.p != m && d.q != m) gap = std::min(gap, d.value - optimum);
    }
    return std::max(Real{0}, gap);
  };
  int leastP = 0, leastQ = 0;
  Real leastGap = kInfinity;
  for (int i = 0; i < pairs.count; ++i) {
    const DualPair<Real>& d = pairs.pair[static_cast<std::size_t>(i)];
    if (!d.active && d.value - optimum < leastGap) {
      leastGap = d.value - optimum;
      leastP = d.p;
      leastQ = d.q;
    }
  }
  for (int m = 1; m <= rows.count; ++m) {
    const Real gap = m == leastP || m == leastQ ? leastGapWithout(m) : std::max(Real{0}, leastGap);
    PriceOf(rows, h, sense, e, pairs, optimum, gap, m, binds[static_cast<std::size_t>(m)], least,
            e.prices[static_cast<std::size_t>(m)]);
  }
  return true;
}

void ExplainOptimum(const ProblemModel& model, const Rows& rows, LeastActivities& least, int sense,
                    int vertex, int segmentEnd, OptimumExplanation& e) {
  e.status = OptimumStatus::Optimal;
  e.vertex = vertex;
  e.segmentEnd = segmentEnd;
  const VertexOrigin& origin = model.vertexOrigins[vertex];
  const int p0 = origin.line1, q0 = origin.line2;
  const int n = rows.count;
  // The optimal point is the crossing of the vertex's two lines, taken
  // exactly; a line passes through it when its determinant with them is 0.
  const int crossing = rows.cross[static_cast<std::size_t>(p0)][static_cast<std::size_t>(q0)];
  std::array<bool, kMaxConstraints + 1> binds{};
  for (int m = 1; m <= n; ++m) {
    int det = 0;
    if (m != p0 && m != q0 && crossing != 0) det = Det3Sign(rows, p0, q0, m);
    if (det == 0) {
      binds[static_cast<std::size_t>(m)] = true;
      e.binding[static_cast<std::size_t>(e.bindingCount++)] = m;
    } else if (det * crossing < 0 && e.outside == 0) {
      e.outside = m;  // the tolerant feasibility test let the vertex in
    }
  }
  const Vec gradient{model.objectiveA, model.objectiveB};
  const Vec h = sense > 0 ? gradient : -gradient;
  const Basis basis = ChooseBasis(rows, e, h, origin);
  e.exact = basis.exact && e.outside == 0 && crossing != 0;
  e.multipliers[0] = Multiplier{basis.p, basis.lambdaP};
  e.multipliers[1] = Multiplier{basis.q, basis.lambdaQ};
  if (!e.exact) return;
  for (int i = 0; i < e.bindingCount && e.optimalAlong == 0; ++i) {
    const int l = e.binding[static_cast<std::size_t>(i)];
    const Vec nl = rows.n[static_cast<std::size_t>(l)];
    if (CrossSign(h, nl) == 0 && DotSign(h, nl) > 0 && EdgeAlong(rows, e, l)) e.optimalAlong = l;
  }

  // Ranges of optimality over every binding normal: the vertex stays optimal
  // while sense·(A, B) lies in the cone they span.
  std::array<Vec, kMaxConstraints> forA{}, forB{};
  for (int i = 0; i < e.bindingCount; ++i) {
    Vec nv = rows.n[static_cast<std::size_t>(e.binding[static_cast<std::size_t>(i)])];
    if (sense < 0) nv = -nv;
    forA[static_cast<std::size_t>(i)] = nv;
    forB[static_cast<std::size_t>(i)] = Vec{nv.y, nv.x};
  }
  e.rangeA = RangeOf(forA.data(), e.bindingCount, model.objectiveB);
  e.rangeB = RangeOf(forB.data(), e.bindingCount, model.objectiveA);

  // The prices from the pairs of constraints that hold the gradient: in
  // doubles, or in long double where a multiplier or a value lies near or
  // beyond the ends of the double range.
  DualPairs<double> pairs;
  FindDualPairs(rows, h, binds, pairs);
  bool priced = false;
  if (pairs.wellInRange) {
    priced = PriceEvery(rows, h, sense, pairs, binds, least, e);
  } else {
    DualPairs<long double> wide;
    FindDualPairs(rows, h, binds, wide);
    priced = PriceEvery(rows, h, sense, wide, binds, least, e);
  }
  if (!priced) e.exact = false;  // cannot happen: the basis chosen above is an active pair
}

// The first recession direction of the region along which sense·Z grows,
// from the same candidates as the Solve's unboundedness test, and the
// vertex it leaves from. False when there is none.
bool FindRay(const ProblemModel& model, const Rows& rows, int sense, OptimumExplanation& e) {
  const int n = model.constraintCount;
  const auto& normals = rows.n;
  const Vec gradient{model.objectiveA, model.objectiveB};
  auto leaves = [&](const Vec& d, int own) {
    for (int j = 1; j <= n; ++j) {
      if (j != own && DotSign(normals[static_cast<std::size_t>(j)], d) > 0) return true;
    }
    return false;
  };
  auto accept = [&](const Vec& d, int own) {
    if (leaves(d, own) || DotSign(gradient, d) * sense <= 0) return false;
    // The vertex furthest along d among those on the line of `own` (all
    // vertexes for an axis direction): the ray from it is an edge when it
    // runs along a constraint line.
    int best = 0;
    double bestAlong = 0;
    for (int pass = 0; pass < 2 && best == 0; ++pass) {
      for (int k = 1; k <= model.vertexCount; ++k) {
        const VertexOrigin& o = model.vertexOrigins[k];
        if (pass == 0 && (own == 0 || (o.line1 != own && o.line2 != own))) continue;
        const double along = d.x * model.vertexes[k].x + d.y * model.vertexes[k].y;
        if (best == 0 || along > bestAlong) {
          best = k;
          bestAlong = along;
        }
      }
    }
    e.status = OptimumStatus::Unbounded;
    e.rayPoint = best != 0 ? model.vertexes[best] : Point{};
    e.rayDirection = Point{d.x + 0.0, d.y + 0.0};
    return true;
  };
  for (int i = 1; i <= n; ++i) {
    const ConstraintLine& line = model.lines[i];
    const Vec d{line.dx, line.dy};
    if (accept(d, i) || accept(-d, i)) return true;
  }
  for (const Vec& d : {Vec{1, 0}, Vec{-1, 0}, Vec{0, 1}, Vec{0, -1}}) {
    if (accept(d, 0)) return true;
  }
  return false;
}

// ---- an empty region ----

// a·b·c as four doubles whose sum is exact (no under- or overflow within
// the range that ExactSumSign checks).
void TripleProduct(double a, double b, double c, double* out) {
  const double p = a * b;
  const double pe = std::fma(a, b, -p);
  out[0] = p * c;
  out[1] = std::fma(p, c, -out[0]);
  out[2] = pe * c;
  out[3] = std::fma(pe, c, -out[2]);
}

// Sign of the exact sum of `count` doubles: an expansion grown term by term
// (each step exact), whose largest component has the sign of the sum.
int ExactSumSign(const double* terms, int count) {
  std::array<double, 32> h{};
  int size = 0;
  for (int t = 0; t < count; ++t) {
    double q = terms[t];
    int kept = 0;
    for (int i = 0; i < size; ++i) {
      const double s = q + h[static_cast<std::size_t>(i)];
      const double bv = s - q;
      const double av = s - bv;
      const double err = (q - av) + (h[static_cast<std::size_t>(i)] - bv);
      q = s;
      if (err != 0) h[static_cast<std::size_t>(kept++)] = err;
    }
    if (q != 0) h[static_cast<std::size_t>(kept++)] = q;
    size = kept;
  }
  if (size == 0) return 0;
  const double top = h[static_cast<std::size_t>(size - 1)];
  return (top > 0) - (top < 0);
}

bool Tame(double v) {
  const double m = std::fabs(v);
  return m == 0 || (m >= 0x1p-250 && m <= 0x1p250);
}

// The sign of c1·(n2 × n3) + c2·(n3 × n1) + c3·(n1 × n2), exactly on the doubles.
int TripleSign(const Vec* n, const double* c) {
  bool tame = true;
  for (int i = 0; i < 3; ++i) tame = tame && Tame(n[i].x) && Tame(n[i].y) && Tame(c[i]);
  if (!tame) {
    long double sum = 0;
    for (int i = 0; i < 3; ++i) sum += c[i] * Cross(n[(i + 1) % 3], n[(i + 2) % 3]);
    return SignOf(sum);
  }
  double terms[24];
  for (int i = 0; i < 3; ++i) {
    const Vec& u = n[(i + 1) % 3];
    const Vec& w = n[(i + 2) % 3];
    TripleProduct(c[i], u.x, w.y, terms + 8 * i);
    TripleProduct(-c[i], u.y, w.x, terms + 8 * i + 4);
  }
  return ExactSumSign(terms, 24);
}

// Binary-exact cross sign, for the infeasibility tests (decided on the
// lines' doubles, as the determinant above is).
int BinaryCrossSign(const Vec& u, const Vec& v) { return ExactDotSign(u.x, u.y, v.y, -v.x); }

bool PairInfeasible(const Vec& np, double cp, const Vec& nq, double cq) {
  if (BinaryCrossSign(np, nq) != 0 || ExactDotSign(np.x, np.y, nq.x, nq.y) >= 0) return false;
  // nq = −μ·np with μ > 0: np·x <= cp and np·x >= −cq/μ meet unless cp·μ + cq < 0.
  if (np.x != 0) return ExactDotSign(-cp, cq, nq.x, np.x) * (np.x > 0 ? 1 : -1) < 0;
  return ExactDotSign(-cp, cq, nq.y, np.y) * (np.y > 0 ? 1 : -1) < 0;
}

// Three half-planes, no two of which exclude each other, have no common
// point exactly when their normals surround the origin (0 is a positive
// combination of them) and that combination of the right-hand sides is
// negative (Farkas).
bool TripleInfeasible(const Vec* n, const double* c) {
  const int s01 = BinaryCrossSign(n[0], n[1]);
  const int s12 = BinaryCrossSign(n[1], n[2]);
  const int s20 = BinaryCrossSign(n[2], n[0]);
  if (s01 == 0 || s01 != s12 || s12 != s20) return false;
  return s01 * TripleSign(n, c) < 0;
}

}  // namespace

CanonicalConstraint CanonicalOf(const ProblemModel& model, int i) {
  const Constraint& shown = model.constraints[i];
  CanonicalConstraint c;
  c.a = ShownNumber(shown.a, 3);
  c.b = ShownNumber(shown.b, 3);
  c.c = ShownNumber(shown.c, 6);
  const bool less = IsLess(model.constraints[i]);
  c.nx = (less ? c.a : -c.a) + 0.0;
  c.ny = (less ? c.b : -c.b) + 0.0;
  return c;
}

void ExplainSolve(const ProblemModel& model, const SolveMarks& marks, Explanation& out) {
  out = Explanation{};
  int maxVertex = marks.singleMax ? 1 : marks.max;
  const int segmentEnd = marks.segmentEnd;
  const int minVertex = marks.singleMin ? 1 : marks.min;
  if (maxVertex == 0 && segmentEnd > 1) maxVertex = segmentEnd - 1;
  Rows rows;
  BuildRows(model, rows);
  LeastActivities least;
  if (maxVertex != 0) {
    ExplainOptimum(model, rows, least, 1, maxVertex, segmentEnd, out.maximum);
  } else {
    (void)FindRay(model, rows, 1, out.maximum);
  }
  if (minVertex != 0) {
    ExplainOptimum(model, rows, least, -1, minVertex, 0, out.minimum);
  } else {
    (void)FindRay(model, rows, -1, out.minimum);
  }
}

void ExplainNoRegion(const ProblemModel& model, Explanation& out) {
  out = Explanation{};
  const int n = model.constraintCount;
  Rows rows;
  BuildRows(model, rows);
  const auto& normal = rows.n;
  const auto& rhs = rows.r;
  for (int p = 1; p <= n; ++p) {
    for (int q = p + 1; q <= n; ++q) {
      if (PairInfeasible(normal[static_cast<std::size_t>(p)], rhs[static_cast<std::size_t>(p)],
                         normal[static_cast<std::size_t>(q)], rhs[static_cast<std::size_t>(q)])) {
        out.infeasible = {p, q, 0};
        out.infeasibleCount = 2;
        return;
      }
    }
  }
  for (int p = 1; p <= n; ++p) {
    for (int q = p + 1; q <= n; ++q) {
      for (int r = q + 1; r <= n; ++r) {
        const Vec ns[3] = {normal[static_cast<std::size_t>(p)], normal[static_cast<std::size_t>(q)],
                           normal[static_cast<std::size_t>(r)]};
        const double cs[3] = {rhs[static_cast<std::size_t>(p)], rhs[static_cast<std::size_t>(q)],
                              rhs[static_cast<std::size_t>(r)]};
        if (TripleInfeasible(ns, cs)) {
          out.infeasible = {p, q, r};
          out.infeasibleCount = 3;
          return;
        }
      }
    }
  }
}

}  // namespace grafopt
