#pragma once
// Why the marked vertexes are optimal and what would change them: the
// binding constraints, Z's gradient as a non-negative combination of their
// outward normals, the ranges of A and of B over which the vertex stays
// optimal, the shadow price of every constraint with the interval of its
// right-hand side over which that price holds; a ray along which an
// unbounded Z runs off; and for an empty region a smallest set of
// constraints that cannot hold together.
//
// Everything is decided on the numbers the Solve used (the lines built from
// the canonical texts, A and B as read), and every sign that decides
// (whether a multiplier is negative, which side of a normal the gradient
// lies on, whether a direction leaves the region) is taken exactly, as the
// Solve's unboundedness test takes it; which vertex is optimal is read from
// the Solve's own marks (the value it wrote its lines from). So an
// explanation never contradicts the marks.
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

struct ShadowPrice {
  double price = 0;  // change of the optimal Z per unit of c; 0 when the constraint does not bind
  double rhs = 0;    // the right-hand side c of the canonical constraint
  Interval rhsRange{};  // the values of c over which `price` holds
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
  // The constraints whose lines pass through the vertex, ascending.
  std::array<int, kMaxConstraints> binding{};
  int bindingCount = 0;
  // False where the vertex is optimal only within the Solve's tolerances:
  // it lies outside a constraint by less than the tolerance of the Solve's
  // feasibility test (`outside` names the first), or no two binding normals
  // hold the gradient with non-negative multipliers. The multipliers are
  // then those of the vertex's two lines, and the ranges and prices are not
  // given.
  bool exact = true;
  int outside = 0;
  std::array<Multiplier, 2> multipliers{};
  // Z is the same along the whole line of this constraint (a multiplier is
  // exactly 0): the optimum is an edge or a ray, not a single point. 0 when not.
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

// The outward normal (canonical coefficients) and right-hand side of
// constraint i as the Solve's line gives them: n·(x, y) <= rhs' where rhs'
// is c for "<=" and -c for ">=".
struct CanonicalConstraint {
  double a = 0;  // a·x + b·y (relation) c
  double b = 0;
  double c = 0;
  double nx = 0;  // outward normal
  double ny = 0;
};
[[nodiscard]] CanonicalConstraint CanonicalOf(const ProblemModel& model, int i);

}  // namespace grafopt
