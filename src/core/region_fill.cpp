#include "core/region_fill.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/geometry.h"

namespace grafopt {
namespace {

// Keeps the part of a polygon where side(p) >= 0 (one half-plane), the
// crossing points included; the polygon may be convex or not.
template <typename Side>
void ClipByHalfPlane(std::vector<Point>& poly, std::vector<Point>& next, Side side) {
  next.clear();
  for (std::size_t k = 0; k < poly.size(); ++k) {
    const Point& cur = poly[k];
    const Point& prev = poly[(k + poly.size() - 1) % poly.size()];
    const double sc = side(cur);
    const double sp = side(prev);
    if ((sc >= 0) != (sp >= 0)) {
      const double t = sp / (sp - sc);
      next.push_back({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)});
    }
    if (sc >= 0) next.push_back(cur);
  }
  poly.swap(next);
}

// True when the chain polygon, as the window shows it, covers the region's
// part inside the window. It does not when both rays leave without a window
// corner between them (the closing side then cuts the region off), nor when
// a horizontal ray's corner is another than the one the region reaches.
bool CoversRegion(const std::vector<Point>& polygon, const std::vector<Point>& exact,
                  const PlotBounds& b) {
  const double window = (b.xMax - b.xMin) * (b.yMax - b.yMin);
  const double shown = PolygonArea(ClipToWindow(polygon, b));
  return std::fabs(shown - PolygonArea(exact)) <= 1e-9 * window;
}

bool AllFinite(const std::vector<Point>& points) {
  for (const Point& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  return true;
}

}  // namespace

std::vector<Point> ClipToWindow(std::vector<Point> poly, const PlotBounds& b) {
  std::vector<Point> next;
  ClipByHalfPlane(poly, next, [&](const Point& p) { return p.x - b.xMin; });
  ClipByHalfPlane(poly, next, [&](const Point& p) { return b.xMax - p.x; });
  ClipByHalfPlane(poly, next, [&](const Point& p) { return p.y - b.yMin; });
  ClipByHalfPlane(poly, next, [&](const Point& p) { return b.yMax - p.y; });
  return poly;
}

double PolygonArea(const std::vector<Point>& poly) {
  double twice = 0;
  for (std::size_t k = 0; k < poly.size(); ++k) {
    const Point& p = poly[k];
    const Point& q = poly[(k + 1) % poly.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) / 2;
}

RegionFill RegionPolygon(const ProblemModel& model) {
  RegionFill fill;
  const int n = std::min<int>(model.vertexCount, kMaxVertexes);
  if (n == 0) return fill;
  if (model.regionClosed) {
    fill.points.assign(model.vertexes.begin() + 1, model.vertexes.begin() + 1 + n);
    return fill;
  }
  const PlotBounds& b = model.plotBounds;
  const int lineCount = std::min<int>(model.constraintCount, kMaxConstraints);
  // Vertexes per line, from the vertex origins: what vertexesOnLine holds
  // right after a Solve, and still right after the intercepts cleared it.
  std::array<int, kMaxConstraints + 1> onLine{};
  for (int v = 1; v <= n; ++v) {
    for (int line : {model.vertexOrigins[v].line1, model.vertexOrigins[v].line2}) {
      if (line >= 1 && line <= lineCount) ++onLine[line];
    }
  }
  std::vector<Point> start;
  std::vector<Point> end;
  bool horizontalAtStart = false;
  bool horizontalAtEnd = false;
  bool noFeasibleCorner = false;
  const auto addRays = [&](int v, bool atFirst) {
    const bool only = n == 1;
    for (int line : {model.vertexOrigins[v].line1, model.vertexOrigins[v].line2}) {
      if (line < 1 || line > lineCount || onLine[line] != 1) continue;
      const ConstraintLine& l = model.lines[line];
      if (l.dy != 0) {
        Point p{XAtY(l, b.yMax), b.yMax};
        if (!IsFeasible(model, p)) p = {XAtY(l, b.yMin), b.yMin};
        if (only) {
          (start.empty() ? start : end).push_back(p);
        } else {
          (atFirst ? start : end).push_back(p);
        }
        continue;
      }
      Point e{b.xMax, l.y0};
      if (!IsFeasible(model, e)) e = {b.xMin, l.y0};
      Point corner{b.xMin, b.yMax};
      bool found = false;
      for (const Point& c : {Point{b.xMax, b.yMax}, Point{b.xMin, b.yMin}, Point{b.xMax, b.yMin}}) {
        if (IsFeasible(model, c)) {
          corner = c;
          found = true;
          break;
        }
      }
      if (!found && !IsFeasible(model, corner)) noFeasibleCorner = true;
      if (atFirst && !only) {
        start.push_back(corner);
        start.push_back(e);
        horizontalAtStart = true;
      } else {
        end.push_back(e);
        end.push_back(corner);
        horizontalAtEnd = true;
      }
    }
  };
  addRays(1, true);
  if (n > 1) addRays(n, false);

  const bool strip = n > 1 && horizontalAtStart && horizontalAtEnd;
  const std::size_t size = start.size() + static_cast<std::size_t>(n) + end.size();
  if (strip || noFeasibleCorner || size > kMaxPolygonPoints || !AllFinite(start) ||
      !AllFinite(end)) {
    fill.points = RegionInsideWindow(model);
    fill.insideWindow = true;
    return fill;
  }
  fill.points = std::move(start);
  fill.points.insert(fill.points.end(), model.vertexes.begin() + 1, model.vertexes.begin() + 1 + n);
  fill.points.insert(fill.points.end(), end.begin(), end.end());
  std::vector<Point> exact = RegionInsideWindow(model);
  if (!CoversRegion(fill.points, exact, b)) {
    fill.points = std::move(exact);
    fill.insideWindow = true;
  }
  return fill;
}

std::vector<Point> RegionInsideWindow(const ProblemModel& model) {
  const PlotBounds& b = model.plotBounds;
  std::vector<Point> poly{{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
  std::vector<Point> next;
  for (int i = 1; i <= model.constraintCount && i <= kMaxConstraints && !poly.empty(); ++i) {
    // The half-plane as the Solve's side test sees it: the line built from
    // the canonical text, the sense from the constraint; side >= 0 inside.
    const ConstraintLine& line = model.lines[i];
    const Constraint& c = model.constraints[i];
    const bool vertical = line.dx == 0;
    const bool below = EffectiveRelation(c.relation, vertical ? c.a : c.b) == Relation::LessOrEqual;
    const auto side = [&line, vertical, below](const Point& p) {
      const double f = vertical ? p.x - line.x0 : p.y - YAtX(line, p.x);
      return below ? -f : f;
    };
    ClipByHalfPlane(poly, next, side);
  }
  if (poly.size() < 3) poly.clear();
  return poly;
}

}  // namespace grafopt
