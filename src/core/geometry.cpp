/*
 * Holds the geometry that is not inline: x on a line, point text and the tests against all
 * constraints. Both tests share one loop, differ only in the threshold and read model.lines, which
 * must already match the constraints.
 */
#include "core/geometry.h"

#include "numtext/real_format.h"

namespace grafopt {

double XAtY(const ConstraintLine& line, double y) {
  // A horizontal line has no single x for a y; returning 0 avoids dividing by zero.
  if (line.dy == 0) return 0;
  return (line.dx / line.dy) * y - line.k / line.dy;
}

void AppendPointText(std::string& out, const Point& p) {
  // RealToText never writes a blank, so the text is compact as built.
  char buf[2 * kRealTextMaxSize + 3];
  char* at = buf;
  *at++ = '(';
  at = PutRealText(at, p.x, 3);
  *at++ = ',';
  at = PutRealText(at, p.y, 3);
  *at++ = ')';
  out.append(buf, at);
}

std::string PointText(const Point& p) {
  std::string text;
  AppendPointText(text, p);
  return text;
}

bool SatisfiesAll(const ProblemModel& model, const Point& p, bool strict) {
  for (int i = 1; i <= model.constraintCount; ++i) {
    if (!PassesSide(model, p, i, strict)) return false;
  }
  return true;
}

bool IsFeasible(const ProblemModel& model, const Point& p) { return SatisfiesAll(model, p, false); }

bool IsStrictlyInside(const ProblemModel& model, const Point& p) {
  return SatisfiesAll(model, p, true);
}

}  // namespace grafopt
