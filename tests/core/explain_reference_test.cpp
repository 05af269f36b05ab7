// The explanation against an exact reference built here from the
// definitions, in rational arithmetic on the numbers of the canonical texts
// and of A and B as typed: the optimal Z of the exercise with one right-hand
// side c moved is found by trying every crossing of two lines, so a price is
// the one-sided difference quotient of that optimal Z next to c, and its
// interval runs over the points where three lines can meet (the only places
// the optimal Z can bend) for as long as the optimal Z stays on the line of
// that rate. Generated exercises meet many lines at one point, rescaled
// copies of constraints and texts that are shown rounded.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/explain.h"
#include "core/parser.h"
#include "core/solve.h"

namespace grafopt {
namespace {

// ---- rationals ----

struct Q {
  __int128 n = 0;
  __int128 d = 1;  // > 0, gcd(n, d) = 1
};

__int128 Gcd128(__int128 a, __int128 b) {
  if (a < 0) a = -a;
  while (b != 0) {
    const __int128 t = a % b;
    a = b;
    b = t < 0 ? -t : t;
  }
  return a;
}

Q Make(__int128 n, __int128 d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const __int128 g = Gcd128(n, d);
  return g > 1 ? Q{n / g, d / g} : Q{n, d};
}

Q operator+(Q a, Q b) { return Make(a.n * b.d + b.n * a.d, a.d * b.d); }
Q operator-(Q a, Q b) { return Make(a.n * b.d - b.n * a.d, a.d * b.d); }
Q operator*(Q a, Q b) { return Make(a.n * b.n, a.d * b.d); }
Q operator/(Q a, Q b) { return Make(a.n * b.d, a.d * b.n); }
bool operator==(Q a, Q b) { return a.n == b.n && a.d == b.d; }
bool operator<(Q a, Q b) { return a.n * b.d < b.n * a.d; }
double ToDouble(Q a) { return static_cast<double>(a.n) / static_cast<double>(a.d); }

// A decimal text such as "-12.5" (no exponent).
Q ParseDecimal(const std::string& t) {
  __int128 n = 0, d = 1;
  bool negative = false, point = false;
  for (const char ch : t) {
    if (ch == '-') {
      negative = true;
    } else if (ch == '.') {
      point = true;
    } else if (ch >= '0' && ch <= '9') {
      n = n * 10 + (ch - '0');
      if (point) d *= 10;
    } else {
      ADD_FAILURE() << "not a plain decimal: " << t;
    }
  }
  return Make(negative ? -n : n, d);
}

// ---- the exercise, exactly ----

struct ExactConstraint {
  Q a, b, c;
  bool less = true;
};

// a, b and c of a canonical text: "2.5x-y<=7", "3y>=-2", "x+2y<=4".
ExactConstraint ParseCanonical(const std::string& text) {
  ExactConstraint e;
  std::size_t rel = text.find("<=");
  e.less = rel != std::string::npos;
  if (!e.less) rel = text.find(">=");
  e.c = ParseDecimal(text.substr(rel + 2));
  std::size_t at = 0;
  const std::string lhs = text.substr(0, rel);
  while (at < lhs.size()) {
    std::size_t end = lhs.find_first_of("xy", at);
    std::string coefficient = lhs.substr(at, end - at);
    if (coefficient.empty() || coefficient == "+") coefficient = "1";
    if (coefficient == "-") coefficient = "-1";
    if (coefficient[0] == '+') coefficient.erase(0, 1);
    (lhs[end] == 'x' ? e.a : e.b) = ParseDecimal(coefficient);
    at = end + 1;
  }
  return e;
}

struct Exercise {
  std::vector<ExactConstraint> rows;  // 0-based
  Q objA, objB;
  int sense = 1;  // 1: maximum, -1: minimum
};

struct PointQ {
  Q x, y;
};

bool Feasible(const Exercise& ex, const PointQ& p) {
  for (const ExactConstraint& r : ex.rows) {
    const Q v = r.a * p.x + r.b * p.y;
    if (r.less ? r.c < v : v < r.c) return false;
  }
  return true;
}

bool Crossing(const ExactConstraint& r, const ExactConstraint& s, PointQ& p) {
  const Q det = r.a * s.b - r.b * s.a;
  if (det.n == 0) return false;
  p = PointQ{(r.c * s.b - s.c * r.b) / det, (r.a * s.c - s.a * r.c) / det};
  return true;
}

// The optimal Z, or nullopt for an empty region. Requires: Z bounded in the
// sense asked on the region (the recession cone does not depend on c).
std::optional<Q> OptimalZ(const Exercise& ex) {
  std::optional<Q> best;
  for (std::size_t i = 0; i < ex.rows.size(); ++i) {
    for (std::size_t j = i + 1; j < ex.rows.size(); ++j) {
      PointQ p;
      if (!Crossing(ex.rows[i], ex.rows[j], p) || !Feasible(ex, p)) continue;
      const Q z = ex.objA * p.x + ex.objB * p.y;
      if (!best || (ex.sense > 0 ? *best < z : z < *best)) best = z;
    }
  }
  return best;
}

struct ExactSide {
  bool exists = false;
  Q price;
  std::optional<Q> end;  // the far end of the interval; nullopt: infinite
};

// One side (dir = 1 raised, -1 lowered) of the price of constraint m.
ExactSide SideOf(Exercise ex, std::size_t m, int dir) {
  const Q c0 = ex.rows[m].c;
  const Q z0 = *OptimalZ(ex);
  auto zAt = [&](Q c) {
    ex.rows[m].c = c;
    return OptimalZ(ex);
  };
  // Where line m can meet two others: the optimal Z bends only there.
  std::vector<Q> candidates;
  for (std::size_t i = 0; i < ex.rows.size(); ++i) {
    for (std::size_t j = i + 1; j < ex.rows.size(); ++j) {
      PointQ p;
      if (i == m || j == m || !Crossing(ex.rows[i], ex.rows[j], p)) continue;
      const Q t = ex.rows[m].a * p.x + ex.rows[m].b * p.y;
      if (dir > 0 ? c0 < t : t < c0) candidates.push_back(t);
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [dir](Q u, Q v) { return dir > 0 ? u < v : v < u; });
  const Q one = Make(dir, 1);
  const Q step = candidates.empty() ? one : (candidates.front() - c0) / Make(2, 1);
  ExactSide side;
  const std::optional<Q> zStep = zAt(c0 + step);
  if (!zStep) return side;
  side.exists = true;
  side.price = (*zStep - z0) / step;
  auto onLine = [&](Q c) {
    const std::optional<Q> z = zAt(c);
    return z && *z == z0 + side.price * (c - c0);
  };
  for (const Q& t : candidates) {
    if (!onLine(t)) return side;
    side.end = t;
  }
  // Past the last place it can bend, the optimal Z is affine: on the line
  // one step further means on it for ever.
  if (onLine((side.end ? *side.end : c0) + one)) side.end.reset();
  return side;
}

// ---- generated exercises ----

struct Numbers {
  std::mt19937 engine{20261226};
  int From(int low, int high) {
    return low + static_cast<int>(engine() % static_cast<std::uint32_t>(high - low + 1));
  }
};

std::string Tenths(int tenths) {
  std::string t = std::to_string(std::abs(tenths) / 10);
  if (tenths % 10 != 0) t += "." + std::to_string(std::abs(tenths) % 10);
  return (tenths < 0 ? "-" : "") + t;
}

std::string Term(const std::string& coefficient, const char* v, bool first) {
  return (first || coefficient[0] == '-' ? "" : "+") + coefficient + v;
}

// Half-planes that keep an inner point P, several of them through a hub H
// (a vertex where many lines meet), now and then a rescaled copy or the
// opposite half-plane of a line through H, and now and then a coefficient
// of four digits that the canonical text rounds.
std::vector<std::string> Generate(Numbers& n) {
  const int px = n.From(-3, 3), py = n.From(-3, 3);
  const int hx = px + n.From(1, 4) * (n.From(0, 1) ? 1 : -1);
  const int hy = py + n.From(1, 4) * (n.From(0, 1) ? 1 : -1);
  std::vector<std::string> texts;
  const int count = n.From(3, 8);
  for (int i = 0; i < count; ++i) {
    int a = 0, b = 0;
    while (a == 0 && b == 0) {
      a = n.From(-3, 3) * (n.From(0, 2) == 0 ? 5 : 10);
      b = n.From(-3, 3) * (n.From(0, 2) == 0 ? 5 : 10);
    }
    const bool throughHub = n.From(0, 2) != 0;
    const int atHub = a * hx + b * hy;  // tenths
    const int atP = a * px + b * py;
    int c = throughHub ? atHub : atP + n.From(5, 60) * (n.From(0, 1) ? 1 : -1);
    if (c == atP) c += 5;
    const bool less = atP < c;
    std::string as = Tenths(a), bs = Tenths(b);
    if (n.From(0, 9) == 0 && a != 0) as = std::to_string(a / 10) + (a > 0 ? ".999" : "");
    std::string text;
    if (a != 0) text += Term(as, "x", true);
    if (b != 0) text += Term(bs, "y", a == 0);
    texts.push_back(text + (less ? "<=" : ">=") + Tenths(c));
    if (throughHub && n.From(0, 11) == 0) {
      // The other side too: the region lies on that line (a segment, a ray
      // or a point), and moving c one way empties it.
      texts.push_back(text + (less ? ">=" : "<=") + Tenths(c));
    }
    if (n.From(0, 5) == 0 && a % 10 == 0 && b % 10 == 0 && c % 10 == 0) {
      // The same half-plane, halved.
      std::string half;
      if (a != 0) half += Term(Tenths(a / 2), "x", true);
      if (b != 0) half += Term(Tenths(b / 2), "y", a == 0);
      texts.push_back(half + (less ? "<=" : ">=") + Tenths(c / 2));
    }
  }
  if (texts.size() > static_cast<std::size_t>(kMaxConstraints)) texts.resize(kMaxConstraints);
  return texts;
}

bool Near(double ours, Q exact) {
  const double e = ToDouble(exact);
  return std::fabs(ours - e) <= 1e-9 * (1 + std::fabs(e));
}

void ExpectSide(const PriceSide& ours, const ExactSide& exact, double c, int dir,
                const char* what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(ours.exists, exact.exists);
  if (!exact.exists) return;
  EXPECT_TRUE(Near(ours.price, exact.price)) << ours.price << " vs " << ToDouble(exact.price);
  const double near = dir > 0 ? ours.range.low : ours.range.high;
  const double far = dir > 0 ? ours.range.high : ours.range.low;
  EXPECT_EQ(near, c);
  if (!exact.end) {
    EXPECT_TRUE(std::isinf(far)) << far;
  } else {
    EXPECT_TRUE(Near(far, *exact.end)) << far << " vs " << ToDouble(*exact.end);
  }
}

TEST(ExplainAgainstExactReference, PricesIntervalsAndBindingLines) {
  Numbers numbers;
  int compared = 0, degenerate = 0, twoSided = 0, emptySide = 0;
  for (int exercise = 0; exercise < 400; ++exercise) {
    const std::vector<std::string> texts = Generate(numbers);
    ProblemModel model;
    for (const std::string& text : texts) {
      Constraint c;
      if (ConstraintFromText(text, c)) model.constraints[++model.constraintCount] = c;
    }
    if (model.constraintCount < 2) continue;
    const std::string a = Tenths(numbers.From(-30, 30) | 1);
    const std::string b = Tenths(numbers.From(-30, 30) | 1);
    const SolveOutcome out = Solve(model, a, b);
    if (!out.ok) continue;
    Explanation explanation;
    ExplainSolve(model, out.marks, explanation);
    Exercise ex;
    for (int i = 1; i <= model.constraintCount; ++i) {
      ex.rows.push_back(ParseCanonical(ConstraintText(model.constraints[i])));
    }
    ex.objA = ParseDecimal(a);
    ex.objB = ParseDecimal(b);
    for (const int sense : {1, -1}) {
      const OptimumExplanation& e = sense > 0 ? explanation.maximum : explanation.minimum;
      if (e.status != OptimumStatus::Optimal || !e.exact) continue;
      ex.sense = sense;
      std::string trace = std::string(sense > 0 ? "max" : "min") + " of exercise " +
                          std::to_string(exercise) + ": Z = " + a + "x + " + b + "y;";
      for (int i = 1; i <= model.constraintCount; ++i) {
        trace += " [" + std::to_string(i) + "] " + ConstraintText(model.constraints[i]);
      }
      SCOPED_TRACE(trace);
      // The exact optimal point: the crossing of the vertex's two lines.
      const VertexOrigin& origin = model.vertexOrigins[e.vertex];
      PointQ v;
      ASSERT_TRUE(Crossing(ex.rows[origin.line1 - 1u], ex.rows[origin.line2 - 1u], v));
      ASSERT_TRUE(Feasible(ex, v));
      const std::optional<Q> z = OptimalZ(ex);
      ASSERT_TRUE(z);
      ASSERT_TRUE(ex.objA * v.x + ex.objB * v.y == *z) << "not the optimum";
      std::vector<int> binding;
      for (int i = 1; i <= model.constraintCount; ++i) {
        const ExactConstraint& r = ex.rows[static_cast<std::size_t>(i - 1)];
        if (r.a * v.x + r.b * v.y == r.c) binding.push_back(i);
      }
      EXPECT_EQ(std::vector<int>(e.binding.begin(), e.binding.begin() + e.bindingCount), binding);
      ++compared;
      if (binding.size() > 2) ++degenerate;
      for (int i = 1; i <= model.constraintCount; ++i) {
        SCOPED_TRACE("constraint " + std::to_string(i));
        const ShadowPrice& p = e.prices[static_cast<std::size_t>(i)];
        const std::size_t m = static_cast<std::size_t>(i - 1);
        EXPECT_EQ(p.rhs, ToDouble(ex.rows[m].c));
        const ExactSide lowered = SideOf(ex, m, -1);
        const ExactSide raised = SideOf(ex, m, 1);
        ExpectSide(p.lowered, lowered, p.rhs, -1, "lowered");
        ExpectSide(p.raised, raised, p.rhs, 1, "raised");
        const bool differ = lowered.exists && raised.exists && !(lowered.price == raised.price);
        EXPECT_EQ(p.twoSided, differ);
        twoSided += differ;
        emptySide += !lowered.exists || !raised.exists;
      }
    }
  }
  std::printf("compared %d optima: %d degenerate, %d two-sided prices, %d empty sides\n", compared,
              degenerate, twoSided, emptySide);
  // The generator must keep producing the cases this test is for.
  EXPECT_GE(compared, 200);
  EXPECT_GE(degenerate, 50);
  EXPECT_GE(twoSided, 50);
  EXPECT_GE(emptySide, 20);
}

}  // namespace
}  // namespace grafopt
