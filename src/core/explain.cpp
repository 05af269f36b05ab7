#include "core/explain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/geometry.h"
#include "core/recession.h"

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

long double Cross(const Vec& u, const Vec& v) {
  return static_cast<long double>(u.x) * v.y - static_cast<long double>(u.y) * v.x;
}

int SignOf(long double v) { return (v > 0) - (v < 0); }

bool IsLess(const Constraint& c) { return c.relation == Relation::LessOrEqual; }

Vec NormalOf(const ProblemModel& model, int i) {
  const CanonicalConstraint c = CanonicalOf(model, i);
  return Vec{c.nx, c.ny};
}

// n·(x, y) <= rhs', the constraint in its outward form.
double OutwardRhs(const ProblemModel& model, int i) {
  const CanonicalConstraint c = CanonicalOf(model, i);
  return IsLess(model.constraints[i]) ? c.c : -c.c;
}

// ---- binding constraints ----

// True when lines l and m are the same line, exactly on their doubles.
bool SameLine(const ConstraintLine& l, const ConstraintLine& m) {
  return ExactDotSign(l.dx, l.dy, m.dy, -m.dx) == 0 && ExactDotSign(l.dx, l.k, m.k, -m.dx) == 0 &&
         ExactDotSign(l.dy, l.k, m.k, -m.dy) == 0;
}

// Line m passes through vertex v (origin lines i, j) as the Solve sees it:
// it is one of them, the same line as one of them, or it meets one of them
// in exactly the stored point (the test by which the Solve stores a point
// once).
bool PassesThrough(const ProblemModel& model, int m, const Point& v, const VertexOrigin& origin) {
  if (m == origin.line1 || m == origin.line2) return true;
  const ConstraintLine& line = model.lines[m];
  for (const int o : {int{origin.line1}, int{origin.line2}}) {
    Point p;
    if (IntersectLines(line, model.lines[o], p)) {
      if (SamePoint(p, v)) return true;
    } else if (SameLine(line, model.lines[o])) {
      return true;
    }
  }
  return false;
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
  r.low = low.infinite ? -kInfinity : at(low.generator);
  r.lowClosed = !low.infinite;
  r.high = high.infinite ? kInfinity : at(high.generator);
  r.highClosed = !high.infinite;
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
Basis ChooseBasis(const ProblemModel& model, const OptimumExplanation& e, const Vec& target,
                  const VertexOrigin& origin) {
  std::array<Vec, kMaxConstraints> n{};
  for (int i = 0; i < e.bindingCount; ++i) {
    n[static_cast<std::size_t>(i)] = NormalOf(model, e.binding[static_cast<std::size_t>(i)]);
  }
  auto solve = [&](int p, int q, const Vec& np, const Vec& nq, bool exact) {
    const int d = CrossSign(np, nq);
    const long double det = Cross(np, nq);
    Basis b{p, q, 0, 0, exact};
    b.lambdaP = SignedValue(CrossSign(target, nq) * d, Cross(target, nq) / det);
    b.lambdaQ = SignedValue(CrossSign(np, target) * d, Cross(np, target) / det);
    return b;
  };
  for (int i = 0; i < e.bindingCount; ++i) {
    for (int j = i + 1; j < e.bindingCount; ++j) {
      const Vec& np = n[static_cast<std::size_t>(i)];
      const Vec& nq = n[static_cast<std::size_t>(j)];
      const int d = CrossSign(np, nq);
      if (d == 0) continue;
      if (CrossSign(target, nq) * d < 0 || CrossSign(np, target) * d < 0) continue;
      bool tight = true;
      for (int m = 0; m < e.bindingCount && tight; ++m) {
        if (m == i || m == j) continue;
        const Vec& nm = n[static_cast<std::size_t>(m)];
        tight = !(CrossSign(np, nm) == d && CrossSign(nm, nq) == d);
      }
      if (tight) {
        return solve(e.binding[static_cast<std::size_t>(i)], e.binding[static_cast<std::size_t>(j)],
                     np, nq, true);
      }
    }
  }
  return solve(origin.line1, origin.line2, NormalOf(model, origin.line1),
               NormalOf(model, origin.line2), false);
}

// The right-hand side interval of basis constraint m over which the basis
// stays feasible: the vertex slides along the other basis line `other`.
Interval RhsRangeInBasis(const ProblemModel& model, int m, int other, const Point& v,
                         const std::array<bool, kMaxConstraints + 1>& binds) {
  const Vec nm = NormalOf(model, m);
  const Vec no = NormalOf(model, other);
  const int s = IsLess(model.constraints[m]) ? 1 : -1;
  const int baseSign = CrossSign(no, nm);
  const double base = std::fabs(std::fma(no.x, nm.y, -no.y * nm.x));
  double lowDelta = -kInfinity;
  double highDelta = kInfinity;
  for (int r = 1; r <= model.constraintCount; ++r) {
    if (r == m || r == other) continue;
    const Vec nr = NormalOf(model, r);
    // n_r·vertex grows by cross(n_o, n_r) / cross(n_o, n_m) per unit of c_m;
    // its slack runs out after slack / that rate.
    const int rateSign = s * CrossSign(no, nr) * baseSign;
    if (rateSign == 0) continue;
    double delta = 0;
    if (!binds[static_cast<std::size_t>(r)]) {
      const double slack = OutwardRhs(model, r) - std::fma(nr.x, v.x, nr.y * v.y);
      // A negative slack (kept by the Solve's tolerance) counts as binding.
      if (slack > 0) delta = slack * base / std::fabs(std::fma(no.x, nr.y, -no.y * nr.x));
    }
    if (rateSign > 0 && delta < highDelta) highDelta = delta;
    if (rateSign < 0 && -delta > lowDelta) lowDelta = -delta;
  }
  const double c = CanonicalOf(model, m).c;
  Interval r;
  r.lowClosed = std::isfinite(lowDelta);
  r.highClosed = std::isfinite(highDelta);
  r.low = r.lowClosed ? c + lowDelta + 0.0 : -kInfinity;
  r.high = r.highClosed ? c + highDelta + 0.0 : kInfinity;
  return r;
}

void ExplainOptimum(const ProblemModel& model, int sense, int vertex, int segmentEnd,
                    OptimumExplanation& e) {
  e.status = OptimumStatus::Optimal;
  e.vertex = vertex;
  e.segmentEnd = segmentEnd;
  const Point& v = model.vertexes[vertex];
  const VertexOrigin& origin = model.vertexOrigins[vertex];
  const int n = model.constraintCount;
  std::array<bool, kMaxConstraints + 1> binds{};
  for (int m = 1; m <= n; ++m) {
    if (PassesThrough(model, m, v, origin)) {
      binds[static_cast<std::size_t>(m)] = true;
      e.binding[static_cast<std::size_t>(e.bindingCount++)] = m;
    }
  }
  for (int m = 1; m <= n && e.outside == 0; ++m) {
    if (binds[static_cast<std::size_t>(m)]) continue;
    const CanonicalConstraint c = CanonicalOf(model, m);
    const long double slack =
        static_cast<long double>(OutwardRhs(model, m)) -
        (static_cast<long double>(c.nx) * v.x + static_cast<long double>(c.ny) * v.y);
    // Beyond rounding: the tolerant feasibility test let the vertex in.
    if (slack < -1e-9L * (1 + std::fabs(c.c))) e.outside = m;
  }
  const Vec gradient{model.objectiveA, model.objectiveB};
  const Vec target = sense > 0 ? gradient : -gradient;
  const Basis basis = ChooseBasis(model, e, target, origin);
  e.exact = basis.exact && e.outside == 0;
  e.multipliers[0] = Multiplier{basis.p, basis.lambdaP};
  e.multipliers[1] = Multiplier{basis.q, basis.lambdaQ};
  if (!e.exact) return;
  if (basis.lambdaP == 0) e.optimalAlong = basis.q;
  if (basis.lambdaQ == 0) e.optimalAlong = basis.p;

  // Ranges of optimality over every binding normal: the vertex stays optimal
  // while sense·(A, B) lies in the cone they span.
  std::array<Vec, kMaxConstraints> forA{}, forB{};
  for (int i = 0; i < e.bindingCount; ++i) {
    Vec nv = NormalOf(model, e.binding[static_cast<std::size_t>(i)]);
    if (sense < 0) nv = -nv;
    forA[static_cast<std::size_t>(i)] = nv;
    forB[static_cast<std::size_t>(i)] = Vec{nv.y, nv.x};
  }
  e.rangeA = RangeOf(forA.data(), e.bindingCount, model.objectiveB);
  e.rangeB = RangeOf(forB.data(), e.bindingCount, model.objectiveA);

  for (int m = 1; m <= n; ++m) {
    ShadowPrice& price = e.prices[static_cast<std::size_t>(m)];
    const CanonicalConstraint c = CanonicalOf(model, m);
    const bool less = IsLess(model.constraints[m]);
    price.rhs = c.c;
    if (m == basis.p || m == basis.q) {
      const double lambda = m == basis.p ? basis.lambdaP : basis.lambdaQ;
      price.price = (sense * (less ? 1 : -1) > 0 ? lambda : -lambda) + 0.0;
      price.rhsRange = RhsRangeInBasis(model, m, m == basis.p ? basis.q : basis.p, v, binds);
      continue;
    }
    // Not in the basis: the price is 0 while the vertex stays on the allowed
    // side, from its activity a·x + b·y on.
    double activity = c.c;
    if (!binds[static_cast<std::size_t>(m)]) {
      activity = static_cast<double>(static_cast<long double>(c.a) * v.x +
                                     static_cast<long double>(c.b) * v.y) +
                 0.0;
    }
    price.price = 0;
    if (less) {
      price.rhsRange = Interval{std::fmin(activity, c.c), kInfinity, true, false};
    } else {
      price.rhsRange = Interval{-kInfinity, std::fmax(activity, c.c), false, true};
    }
  }
}

// The first recession direction of the region along which sense·Z grows,
// from the same candidates as the Solve's unboundedness test, and the
// vertex it leaves from. False when there is none.
bool FindRay(const ProblemModel& model, int sense, OptimumExplanation& e) {
  const int n = model.constraintCount;
  std::array<Vec, kMaxConstraints + 1> normals{};
  for (int i = 1; i <= n; ++i) normals[static_cast<std::size_t>(i)] = NormalOf(model, i);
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
  const ConstraintLine& line = model.lines[i];
  CanonicalConstraint c;
  c.a = line.dy + 0.0;
  c.b = -line.dx + 0.0;
  c.c = -line.k + 0.0;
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
  if (maxVertex != 0) {
    ExplainOptimum(model, 1, maxVertex, segmentEnd, out.maximum);
  } else {
    (void)FindRay(model, 1, out.maximum);
  }
  if (minVertex != 0) {
    ExplainOptimum(model, -1, minVertex, 0, out.minimum);
  } else {
    (void)FindRay(model, -1, out.minimum);
  }
}

void ExplainNoRegion(const ProblemModel& model, Explanation& out) {
  out = Explanation{};
  const int n = model.constraintCount;
  std::array<Vec, kMaxConstraints + 1> normal{};
  std::array<double, kMaxConstraints + 1> rhs{};
  for (int i = 1; i <= n; ++i) {
    normal[static_cast<std::size_t>(i)] = NormalOf(model, i);
    rhs[static_cast<std::size_t>(i)] = OutwardRhs(model, i);
  }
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
