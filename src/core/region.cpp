#include "core/region.h"

#include <cmath>
#include <utility>

#include "core/geometry.h"
#include "core/parser.h"

namespace grafopt {
namespace {

// The side tests of all constraints, laid out for the innermost loops: each
// line's slope is divided out once (YAtX computes the same quotient dy / dx
// for every point), and each test is put in the one form
//   sign·(v − r) < t,  v = ux·x + uy·y,  r = slope·(x − x0) + y0,
// which gives bit for bit the comparisons of SideTest: for a vertical line
// (ux, uy) = (1, 0), slope = 0, x0 = 0 and y0 = the line's x0, so v = x and
// r = x0; otherwise (ux, uy) = (0, 1), so v = y and r = YAtX; a ">=" test
// v − r > −t is −(v − r) < t, and negating a difference is exact. Every test
// runs, two at a time (the result is a conjunction); entries past the
// constraint count always pass.
class SideTable {
 public:
  explicit SideTable(const ProblemModel& model) {
    for (int i = 0; i < kLanes * kPairs; ++i) {
      Set(i, 1, 0, 0, 0, 0, 1e300);  // v = 0, r = 1e300: passes
    }
    for (int i = 0; i < model.constraintCount; ++i) {
      const ConstraintLine& line = model.lines[i + 1];
      const Constraint& c = model.constraints[i + 1];
      const bool vertical = line.dx == 0;
      const Relation relation = EffectiveRelation(c.relation, vertical ? c.a : c.b);
      const double sign = relation == Relation::LessOrEqual ? 1.0 : -1.0;
      if (vertical) {
        Set(i, sign, 1, 0, 0, 0, line.x0);
      } else {
        Set(i, sign, 0, 1, line.dy / line.dx, line.x0, line.y0);
      }
    }
  }

  bool Satisfies(const Point& p, bool strict) const {
    const double t = strict ? kStrictSide : kTolerantSide;
    const Pair px = {p.x, p.x};
    const Pair py = {p.y, p.y};
    const Pair tt = {t, t};
    Mask pass = {-1, -1};
    for (int k = 0; k < kPairs; ++k) {
      const Pair v = ux_[k] * px + uy_[k] * py;
      const Pair r = slope_[k] * (px - x0_[k]) + y0_[k];
      pass &= sign_[k] * (v - r) < tt;
    }
    return (pass[0] & pass[1]) != 0;
  }

 private:
  using Pair = double __attribute__((vector_size(16)));
  using Mask = long long __attribute__((vector_size(16)));
  static constexpr int kLanes = 2;
  static constexpr int kPairs = (kMaxConstraints + 1) / kLanes;

  void Set(int i, double sign, double ux, double uy, double slope, double x0, double y0) {
    const int k = i / kLanes;
    const int lane = i % kLanes;
    sign_[k][lane] = sign;
    ux_[k][lane] = ux;
    uy_[k][lane] = uy;
    slope_[k][lane] = slope;
    x0_[k][lane] = x0;
    y0_[k][lane] = y0;
  }

  Pair sign_[kPairs], ux_[kPairs], uy_[kPairs], slope_[kPairs], x0_[kPairs], y0_[kPairs];
};

void SwapEntries(ProblemModel& model, int i, int j) {
  std::swap(model.vertexes[i], model.vertexes[j]);
  std::swap(model.vertexOrigins[i], model.vertexOrigins[j]);
}

void OrderVertexesWith(ProblemModel& model, const SideTable& table) {
  const int n = model.vertexCount;
  model.regionClosed = true;

  // Two vertexes are neighbours when the midpoint between them is not
  // strictly inside the region. The relation depends on the two points only
  // (and is symmetric), so it is decided once per pair of original positions;
  // id[k] is the original position of the vertex now at position k.
  std::array<std::array<bool, kMaxVertexes + 1>, kMaxVertexes + 1> neighbours{};
  std::array<int, kMaxVertexes + 1> id{};
  for (int i = 1; i <= n; ++i) {
    id[i] = i;
    for (int j = i + 1; j <= n; ++j) {
      const bool edge = !table.Satisfies(Midpoint(model.vertexes[i], model.vertexes[j]), true);
      neighbours[i][j] = edge;
      neighbours[j][i] = edge;
    }
  }
  auto swap = [&](int i, int j) {
    SwapEntries(model, i, j);
    std::swap(id[i], id[j]);
  };

  // An end of an open chain has exactly one neighbour.
  for (int i = 1; i <= n; ++i) {
    int count = 0;
    for (int j = 1; j <= n; ++j) {
      if (j != i && neighbours[i][j]) ++count;
    }
    if (count == 1) {
      swap(i, 1);
      model.regionClosed = false;
      break;
    }
  }

  // Walk: each vertex is followed by its first neighbour not yet placed.
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (neighbours[id[i]][id[j]]) {
        if (j > i + 1) swap(j, i + 1);
        break;
      }
    }
    EvaluateVertex(model, i);
  }
}

}  // namespace

FindVertexesResult FindVertexes(ProblemModel& model) {
  RebuildLines(model);
  model.plotBounds = PlotBounds{11, 8, -2, -2};
  model.maxZ = -1e30;
  model.minZ = 1e30;
  ExtendBoundsByIntercepts(model);
  model.vertexCount = 0;

  const SideTable table(model);
  const int n = model.constraintCount;
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      Point p;
      if (!IntersectLines(model.lines[i], model.lines[j], p)) continue;
      // Only lines with numbers near the ends of the double range meet
      // beyond it; such a point is no vertex.
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      if (!table.Satisfies(p, false)) continue;
      if (IsKnownVertex(model, p)) continue;
      if (model.vertexCount == kMaxVertexes) {
        model.vertexCount = 0;
        for (int k = 1; k <= n; ++k) model.vertexesOnLine[k] = 0;
        return FindVertexesResult::TooManyVertexes;
      }
      ++model.vertexesOnLine[i];
      ++model.vertexesOnLine[j];
      ++model.vertexCount;
      model.vertexes[model.vertexCount] = p;
      model.vertexOrigins[model.vertexCount] =
          VertexOrigin{static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j)};
    }
  }
  if (model.vertexCount == 0) return FindVertexesResult::NoRegion;

  // No vertex has been evaluated yet: the first one always sets both indexes.
  model.maxIndex = 0;
  model.minIndex = 0;
  OrderVertexesWith(model, table);
  if (model.vertexCount < 3) model.regionClosed = false;

  PlotBounds& b = model.plotBounds;
  b.xMax *= 1.2;
  b.yMax *= 1.2;
  b.xMin *= 1.2;
  b.yMin *= 1.2;
  const double w = b.xMax - b.xMin;
  const double h = b.yMax - b.yMin;
  b.xMax += w / 10;
  b.xMin -= w / 10;
  b.yMax += h / 8;
  b.yMin -= h / 8;
  return FindVertexesResult::Found;
}

void ExtendBoundsByIntercepts(ProblemModel& model) {
  PlotBounds& b = model.plotBounds;
  for (int i = 1; i <= model.constraintCount; ++i) {
    const ConstraintLine& line = model.lines[i];
    Point p;
    if (IntersectLines(line, model.axisXLine, p) && std::isfinite(p.x)) {
      if (b.xMax < p.x) b.xMax = p.x;
      if (b.xMin > p.x) b.xMin = p.x;
    }
    Point q;
    if (IntersectLines(line, model.axisYLine, q) && std::isfinite(q.y)) {
      if (b.yMax < q.y) b.yMax = q.y;
      if (b.yMin > q.y) b.yMin = q.y;
    }
    model.vertexesOnLine[i] = 0;
  }
}

bool IsKnownVertex(const ProblemModel& model, const Point& p) {
  for (int k = 1; k <= model.vertexCount; ++k) {
    if (SamePoint(model.vertexes[k], p)) return true;
  }
  return false;
}

void OrderVertexes(ProblemModel& model) { OrderVertexesWith(model, SideTable(model)); }

void SwapVertexes(ProblemModel& model, int i, int j) { SwapEntries(model, i, j); }

void EvaluateVertex(ProblemModel& model, int i) {
  const Point& v = model.vertexes[i];
  const double z = model.objectiveA * v.x + model.objectiveB * v.y;
  model.zValues[i] = z;
  // An index of 0 means no vertex has been taken in this Solve yet, so even
  // a Z at or beyond the starting extremes (1e30) is taken.
  if (z > model.maxZ || model.maxIndex == 0) {
    model.maxZ = z;
    model.maxIndex = static_cast<std::uint8_t>(i);
  }
  if (z < model.minZ || model.minIndex == 0) {
    model.minZ = z;
    model.minIndex = static_cast<std::uint8_t>(i);
  }
  PlotBounds& b = model.plotBounds;
  if (b.xMax < v.x) b.xMax = v.x;
  if (b.yMax < v.y) b.yMax = v.y;
  if (b.xMin > v.x) b.xMin = v.x;
  if (b.yMin > v.y) b.yMin = v.y;
}

}  // namespace grafopt
