#include "core/geometry.h"

#include "numtext/real_format.h"

namespace grafopt {

double YAtX(const ConstraintLine& line, double x) {
  return (line.dy / line.dx) * (x - line.x0) + line.y0;
}

double XAtY(const ConstraintLine& line, double y) {
  if (line.dy == 0) return 0;
  return (line.dx / line.dy) * y - line.k / line.dy;
}

bool IntersectLines(const ConstraintLine& l1, const ConstraintLine& l2, Point& p) {
  const double det = l1.dx * l2.dy - l1.dy * l2.dx;
  if (det == 0) return false;
  p.x = (l2.dx * l1.k - l1.dx * l2.k) / det;
  p.y = (l2.dy * l1.k - l1.dy * l2.k) / det;
  return true;
}

Point Midpoint(const Point& p1, const Point& p2) {
  return Point{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
}

bool SamePoint(const Point& p1, const Point& p2) { return p1.x == p2.x && p1.y == p2.y; }

void AppendPointText(std::string& out, const Point& p) {
  // RealToText never writes a blank, so the text is compact as built.
  out += '(';
  out += RealToText(p.x, 3);
  out += ',';
  out += RealToText(p.y, 3);
  out += ')';
}

std::string PointText(const Point& p) {
  std::string text;
  AppendPointText(text, p);
  return text;
}

Relation EffectiveRelation(Relation relation, double coefficient) {
  if (coefficient > 0) return relation;
  return relation == Relation::LessOrEqual ? Relation::GreaterOrEqual : Relation::LessOrEqual;
}

bool SideTest(double v, Relation relation, double r, bool strict) {
  const double t = strict ? kStrictSide : kTolerantSide;
  if (relation == Relation::LessOrEqual) return v - r < t;
  return v - r > -t;
}

bool SatisfiesAll(const ProblemModel& model, const Point& p, bool strict) {
  for (int i = 1; i <= model.constraintCount; ++i) {
    const ConstraintLine& line = model.lines[i];
    const Constraint& c = model.constraints[i];
    const bool pass =
        line.dx == 0 ? SideTest(p.x, EffectiveRelation(c.relation, c.a), line.x0, strict)
                     : SideTest(p.y, EffectiveRelation(c.relation, c.b), YAtX(line, p.x), strict);
    if (!pass) return false;
  }
  return true;
}

bool IsFeasible(const ProblemModel& model, const Point& p) { return SatisfiesAll(model, p, false); }

bool IsStrictlyInside(const ProblemModel& model, const Point& p) {
  return SatisfiesAll(model, p, true);
}

}  // namespace grafopt
