// The feasible region by the plain method, one step after another: the
// reference that the fast search (FindVertexes, region_fast.cpp) equals bit
// for bit, and the place to read the method. Every pair of constraint lines
// meets in a point; a point that passes every side test (tolerant) and is
// not yet known is a vertex. Two vertexes are neighbours on the boundary
// when the midpoint between them is not strictly inside the region; the
// walk starts at the end of an open chain, if there is one, and follows
// each vertex by its first neighbour not yet placed.

#include <cmath>
#include <cstdint>

#include "core/geometry.h"
#include "core/parser.h"
#include "core/region.h"
#include "core/region_steps.h"

namespace grafopt {
namespace {

bool AreNeighbours(const ProblemModel& model, int i, int j) {
  return !IsStrictlyInside(model, Midpoint(model.vertexes[i], model.vertexes[j]));
}

}  // namespace

void ExtendBoundsByInterceptsPlain(ProblemModel& model) {
  PlotBounds& b = model.plotBounds;
  for (int i = 1; i <= model.constraintCount; ++i) {
    const ConstraintLine& line = model.lines[i];
    Point p;
    // Where the line meets y = 0 widens the bounds along x, where it meets
    // x = 0 along y; a parallel line meets nothing, and a meeting beyond
    // the double range is left out.
    if (IntersectLines(line, model.axisXLine, p) && std::isfinite(p.x)) {
      if (b.xMax < p.x) b.xMax = p.x;
      if (b.xMin > p.x) b.xMin = p.x;
    }
    if (IntersectLines(line, model.axisYLine, p) && std::isfinite(p.y)) {
      if (b.yMax < p.y) b.yMax = p.y;
      if (b.yMin > p.y) b.yMin = p.y;
    }
    model.vertexesOnLine[i] = 0;
  }
}

FindVertexesResult FindVertexesPlain(ProblemModel& model) {
  RebuildLines(model);
  region_steps::StartSearch(model);
  ExtendBoundsByInterceptsPlain(model);
  model.vertexCount = 0;
  const int n = model.constraintCount;
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      Point p;
      if (!IntersectLines(model.lines[i], model.lines[j], p)) continue;  // parallel
      // Only lines with numbers near the ends of the double range meet
      // beyond it; such a point is no vertex.
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      if (!IsFeasible(model, p) || IsKnownVertex(model, p)) continue;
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
  // No vertex has been evaluated yet: the first one sets both indexes.
  model.maxIndex = 0;
  model.minIndex = 0;
  OrderVertexes(model);
  region_steps::FinishSearch(model);
  return FindVertexesResult::Found;
}

void OrderVertexes(ProblemModel& model) {
  const int n = model.vertexCount;
  model.regionClosed = true;
  // An end of an open chain has exactly one neighbour; it goes first.
  for (int i = 1; i <= n; ++i) {
    int count = 0;
    for (int j = 1; j <= n; ++j) count += j != i && AreNeighbours(model, i, j);
    if (count == 1) {
      SwapVertexes(model, i, 1);
      model.regionClosed = false;
      break;
    }
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (AreNeighbours(model, i, j)) {
        if (j > i + 1) SwapVertexes(model, j, i + 1);
        break;
      }
    }
    region_steps::Evaluate(model, i);
  }
}

bool IsKnownVertex(const ProblemModel& model, const Point& p) {
  for (int k = 1; k <= model.vertexCount; ++k) {
    if (SamePoint(model.vertexes[k], p)) return true;
  }
  return false;
}

void SwapVertexes(ProblemModel& model, int i, int j) {
  std::swap(model.vertexes[i], model.vertexes[j]);
  std::swap(model.vertexOrigins[i], model.vertexOrigins[j]);
}

void EvaluateVertex(ProblemModel& model, int i) { region_steps::Evaluate(model, i); }

}  // namespace grafopt
