#pragma once
// Line geometry: coordinates on a constraint line, intersections, midpoints,
// exact point equality, the text of a point, and the side tests of a point
// against all constraints of the model (tolerant 0.01, strict -0.001).
// The small operations are inline: the region search runs them in its
// innermost loops.

#include <string>

#include "core/problem_model.h"

namespace grafopt {

inline constexpr double kTolerantSide = 0.01;
inline constexpr double kStrictSide = -0.001;

// (dy / dx)·(x − x0) + y0. Requires: line not vertical (dx != 0).
[[nodiscard]] inline double YAtX(const ConstraintLine& line, double x) {
  return (line.dy / line.dx) * (x - line.x0) + line.y0;
}

// (dx / dy)·y − k / dy; 0 for a horizontal line.
[[nodiscard]] double XAtY(const ConstraintLine& line, double y);

// False when the determinant is exactly 0 (parallel or equal lines).
[[nodiscard]] inline bool IntersectLines(const ConstraintLine& l1, const ConstraintLine& l2,
                                         Point& p) {
  const double det = l1.dx * l2.dy - l1.dy * l2.dx;
  if (det == 0) return false;
  p.x = (l2.dx * l1.k - l1.dx * l2.k) / det;
  p.y = (l2.dy * l1.k - l1.dy * l2.k) / det;
  return true;
}

[[nodiscard]] inline Point Midpoint(const Point& p1, const Point& p2) {
  return Point{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
}

// Exact comparison of both coordinates.
[[nodiscard]] inline bool SamePoint(const Point& p1, const Point& p2) {
  return p1.x == p2.x && p1.y == p2.y;
}

// "(1.5,2.33)": three significant digits per coordinate.
[[nodiscard]] std::string PointText(const Point& p);
// Appends PointText(p) to `out`.
void AppendPointText(std::string& out, const Point& p);

// The relation that remains after dividing by the coefficient: the relation
// itself for a coefficient > 0, the other one otherwise.
[[nodiscard]] inline Relation EffectiveRelation(Relation relation, double coefficient) {
  if (coefficient > 0) return relation;
  return relation == Relation::LessOrEqual ? Relation::GreaterOrEqual : Relation::LessOrEqual;
}

// v − r < t for "<=", v − r > −t for ">=", with t = −0.001 when strict and
// 0.01 otherwise.
[[nodiscard]] inline bool SideTest(double v, Relation relation, double r, bool strict) {
  const double t = strict ? kStrictSide : kTolerantSide;
  if (relation == Relation::LessOrEqual) return v - r < t;
  return v - r > -t;
}

// The side test of p against constraint i (1..constraintCount) with
// model.lines[i]: along x for a vertical line, along y otherwise; the sense
// from the constraint.
[[nodiscard]] inline bool PassesSide(const ProblemModel& model, const Point& p, int i,
                                     bool strict) {
  const ConstraintLine& line = model.lines[i];
  const Constraint& c = model.constraints[i];
  return line.dx == 0 ? SideTest(p.x, EffectiveRelation(c.relation, c.a), line.x0, strict)
                      : SideTest(p.y, EffectiveRelation(c.relation, c.b), YAtX(line, p.x), strict);
}

// Tests p against constraints 1..constraintCount with model.lines: along x
// for a vertical line, along y otherwise; the sense from the constraint.
[[nodiscard]] bool SatisfiesAll(const ProblemModel& model, const Point& p, bool strict);
[[nodiscard]] bool IsFeasible(const ProblemModel& model, const Point& p);
[[nodiscard]] bool IsStrictlyInside(const ProblemModel& model, const Point& p);

}  // namespace grafopt
