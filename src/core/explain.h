#pragma once
// Why the marked vertexes are optimal and what would change them: the
// binding constraints, Z's gradient as a non-negative combination of their
// outward normals, the ranges of A and of B over which the vertex stays
// optimal, the shadow price of every constraint (the rate of the optimal Z
// per unit of its right-hand side c as shown, on each side of c where the
// two differ) with the whole interval of c over which it holds; a ray along
// which an unbounded Z runs off; and for an empty region a smallest set of
// constraints that cannot hold together.
//
// Everything is decided on the numbers the Solve used (the canonical texts,
// A and B as read), and every sign that decides (whether a line passes
// through the vertex, whether a multiplier is negative, which side of a
// normal the gradient lies on, whether a direction leaves the region) is
// taken exactly with the numbers as typed, as the Solve's unboundedness test
// takes it; which vertex is optimal is read from the Solve's own marks (the
// value it wrote its lines from). So an explanation never contradicts the
// marks.
// Plain data, fixed sizes: explaining allocates nothing.

#include <array>
#include <cstdint>

#include "core/problem_model.h"
#include "core/solve.h"

namespace grafopt {

// An interval of reals. An infinite end is ±infinity and open; a finite end
// of the intervals here is always closed (the vertex or the price still
// holds there, tied with its neighbour).
struct Interval {
  double low = 0;
  double high = 0;
  bool lowClosed = true;
  bool highClosed = true;
};

// For the maximum: (A, B) = value1·n1 + value2·n2; for the minimum
// -(A, B) = value1·n1 + value2·n2; n1, n2 the outward normals of the two
// constraints (the normal of a·x + b·y <= c is (a, b), of >= it is (-a, -b),
// with the canonical coefficients).
struct Multiplier {
  int constraint = 0;  // 1-based
  double value = 0;
};

// The rate of the optimal Z per unit of c on one side of the current c, and
// the values of c on that side over which it holds: the whole range over
// which the optimal Z stays affine with that rate (not only while one pair
// of constraints stays the optimal one).
struct PriceSide {
  bool exists = false;  // false: on this side of c the region is empty at once
  double price = 0;
  Interval range{};  // lowered: [low, c]; raised: [c, high]
};

struct ShadowPrice {
  double rhs = 0;     // the right-hand side c of the canonical text
  PriceSide lowered;  // c falling
  PriceSide raised;   // c rising
  // The sides differ (only at a vertex where more than two constraint lines
  // meet): raising c and lowering it change the optimal Z at different rates.
  bool twoSided = false;
  // One price and the values of c over which it holds: where the sides
  // agree, their price and the union of their intervals (or the one side
  // that exists); where they differ, those of `raised`.
  double price = 0;  // 0 when the constraint does not bind
  Interval rhsRange{};
};

enum class OptimumStatus : std::uint8_t {
  NotMarked,  // the Solve marked no optimum (and Z is not unbounded)
  Optimal,    // the marked vertex (or segment)
  Unbounded,  // Z runs off without bound along `ray`
};

struct OptimumExplanation {
  OptimumStatus status = OptimumStatus::NotMarked;
  // Optimal:
  int vertex = 0;      // the marked vertex, 1-based
  int segmentEnd = 0;  // the other end of a marked segment (vertex + 1), or 0
  // The constraints whose lines pass through the vertex, ascending: decided
  // exactly at the crossing of the vertex's two lines, so a line through a
  // point that the Solve lists as several nearly equal vertexes is one.
  std::array<int, kMaxConstraints> binding{};
  int bindingCount = 0;
  // False where the vertex is optimal only within the Solve's tolerances:
  // the crossing of its two lines lies outside a constraint by less than the
  // tolerance of the Solve's feasibility test (`outside` names the first), or
  // no two binding normals hold the gradient with non-negative multipliers.
  // The multipliers are then those of the vertex's two lines, and the ranges
  // and prices are not given.
  bool exact = true;
  int outside = 0;
  std::array<Multiplier, 2> multipliers{};
  // A segment (or ray) of positive length of this constraint's line lies in
  // the region with Z constant along it: the optimum is an edge, not a single
  // point. 0 when there is none.
  int optimalAlong = 0;
  Interval rangeA{};  // A over which the vertex stays optimal, B fixed
  Interval rangeB{};  // B over which it stays optimal, A fixed
  std::array<ShadowPrice, kMaxConstraints + 1> prices{};  // 1-based, for every constraint
  // Unbounded: Z grows (maximum) or falls (minimum) without bound along
  // rayPoint + t·rayDirection, t >= 0, a ray of the region.
  Point rayPoint{};
  Point rayDirection{};
};

struct Explanation {
  OptimumExplanation maximum;
  OptimumExplanation minimum;
  // For a Solve that found no region: a smallest set of constraints (two or
  // three, ascending) that cannot hold together; count 0 when none exists
  // (the region is not empty: a strip or half-plane has no vertex).
  std::array<int, 3> infeasible{};
  int infeasibleCount = 0;
};

// The explanation of a successful Solve from the model it left and its
// marks. Requires: model solved by that Solve.
void ExplainSolve(const ProblemModel& model, const SolveMarks& marks, Explanation& out);

// The explanation of a Solve that found no vertex: the smallest set of
// constraints that cannot hold together. Requires: model.lines rebuilt
// (FindVertexes does that before it finds no vertex).
void ExplainNoRegion(const ProblemModel& model, Explanation& out);

// The numbers of constraint i as its canonical text shows them ("2x+4y<=8"
// gives 2, 4 and 8, though its line is built in lowest terms), and its
// outward normal: n·(x, y) <= rhs' where n is (a, b) and rhs' is c for "<=",
// and both are negated for ">=". Prices are per unit of this c.
struct CanonicalConstraint {
  double a = 0;  // a·x + b·y (relation) c
  double b = 0;
  double c = 0;
  double nx = 0;  // outward normal
  double ny = 0;
};
[[nodiscard]] CanonicalConstraint CanonicalOf(const ProblemModel& model, int i);

}  // namespace grafopt
