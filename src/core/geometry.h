#pragma once
// Line geometry: coordinates on a constraint line, intersections, midpoints,
// exact point equality, the text of a point, and the side tests of a point
// against all constraints of the model (tolerant 0.01, strict -0.001).

#include <string>

#include "core/problem_model.h"

namespace grafopt {

inline constexpr double kTolerantSide = 0.01;
inline constexpr double kStrictSide = -0.001;

// Requires: line not vertical (dx != 0).
[[nodiscard]] double YAtX(const ConstraintLine& line, double x);
// 0 for a horizontal line.
[[nodiscard]] double XAtY(const ConstraintLine& line, double y);
// False when the determinant is exactly 0 (parallel or equal lines).
[[nodiscard]] bool IntersectLines(const ConstraintLine& l1, const ConstraintLine& l2, Point& p);
[[nodiscard]] Point Midpoint(const Point& p1, const Point& p2);
// Exact comparison of both coordinates.
[[nodiscard]] bool SamePoint(const Point& p1, const Point& p2);
// "(1.5,2.33)": three significant digits per coordinate.
[[nodiscard]] std::string PointText(const Point& p);
// Appends PointText(p) to `out`.
void AppendPointText(std::string& out, const Point& p);
[[nodiscard]] Relation EffectiveRelation(Relation relation, double coefficient);
[[nodiscard]] bool SideTest(double v, Relation relation, double r, bool strict);
// Tests p against constraints 1..constraintCount with model.lines.
[[nodiscard]] bool SatisfiesAll(const ProblemModel& model, const Point& p, bool strict);
[[nodiscard]] bool IsFeasible(const ProblemModel& model, const Point& p);
[[nodiscard]] bool IsStrictlyInside(const ProblemModel& model, const Point& p);

}  // namespace grafopt
