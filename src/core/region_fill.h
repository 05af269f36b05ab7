#pragma once
// The shape that shows the feasible region of the last Solve in the data
// window: the polygon of the vertex chain and its rays, or, where that
// polygon does not fit the region, the exact part of the region inside the
// window. Pure geometry on the model's tables; the graph fills the result.

#include <vector>

#include "core/problem_model.h"

namespace grafopt {

// The most points the chain polygon may hold.
inline constexpr int kMaxPolygonPoints = 20;

struct RegionFill {
  std::vector<Point> points;
  // False: the polygon built from the vertex chain and its rays.
  // True: the exact part of the region inside the window, used for
  // horizontal strips and half-strips, for regions where no window corner
  // is feasible, where a ray point is not finite, where the polygon would
  // need more than kMaxPolygonPoints points, and where the polygon would
  // not cover the region inside the window (two rays that leave without a
  // window corner between them, or a horizontal ray whose corner is not the
  // one the region reaches).
  bool insideWindow = false;
};

// The fill of the region the tables of a Solve describe (vertexes, their
// origins, regionClosed, lines), in the data window plotBounds. The rays
// follow from the vertex origins, so a fill after ExtendBoundsByIntercepts
// cleared vertexesOnLine is the same. No points when vertexCount is 0.
[[nodiscard]] RegionFill RegionPolygon(const ProblemModel& model);

// The part of the window plotBounds that satisfies constraints 1 to
// constraintCount exactly: the window rectangle clipped by each
// constraint's half-plane, bounded by its line in model.lines (the line the
// Solve and the drawing use) on the side the feasibility test takes. Empty
// when less than a polygon of the region is inside.
[[nodiscard]] std::vector<Point> RegionInsideWindow(const ProblemModel& model);

// The polygon (convex or not) cut to the rectangle of the bounds.
[[nodiscard]] std::vector<Point> ClipToWindow(std::vector<Point> polygon, const PlotBounds& b);

// The area enclosed by a simple polygon, either orientation.
[[nodiscard]] double PolygonArea(const std::vector<Point>& polygon);

}  // namespace grafopt
