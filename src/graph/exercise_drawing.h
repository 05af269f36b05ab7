#pragma once
// The graph's top-level drawings, each repainting the whole graph from the
// problem model: the empty graph, the constraint lines while constraints are
// entered, and the solved exercise (region, constraint lines, lettered
// vertexes, lines of constant Z).
//
// A solved exercise is drawn from the tables of the last Solve. NoteSolve
// remembers what that Solve found; DrawExercise fills the region and marks
// the vertexes only while the constraints, the objective and the vertex
// table still equal those. After the constraints or the objective changed
// (and until the next Solve) it draws the current constraint lines on the
// last data window and nothing of the old region, so it never fills a
// region that the last Solve did not find.

#include <vector>

#include "core/problem_model.h"
#include "graph/graph_view.h"

namespace grafopt {

// Black pen, the window (xMin, yMin)–(xMax, yMax), the light-yellow area in
// its black border, then the axes, ticks and labels.
void RedrawFrame(GraphView& view, double xMin, double yMin, double xMax, double yMax);

// The frame of the window (−2, −2)–(12, 8); plotBounds is not used.
void ShowEmptyGraph(GraphView& view);

// With refit: plotBounds widened by every line's axis intercepts (and the
// used entries of vertexesOnLine set to 0), then the frame of plotBounds.
// Then every constraint line in blue across plotBounds; a vertical line
// from y = −1 to yMax.
void DrawConstraintLines(GraphView& view, ProblemModel& model, bool refit);

// Remembers what the Solve just made found; call it after every successful
// Solve, before drawing it.
void NoteSolve(GraphView& view, const ProblemModel& model);

// The solved exercise on plotBounds (see above for a changed exercise).
void DrawExercise(GraphView& view, const ProblemModel& model);

// NoteSolve and DrawExercise: the drawing that follows a successful Solve.
void DrawSolvedExercise(GraphView& view, const ProblemModel& model);

// The fill of the feasible region of the last Solve in plotBounds.
struct RegionFill {
  std::vector<Point> points;
  // False: the region polygon built from the vertex chain and its rays.
  // True: the exact part of the region inside the window, used for
  // horizontal strips and half-strips, for regions where no window corner
  // is feasible, where a ray point is not finite, where the polygon
  // would need more than kMaxPolygonPoints points, and where the polygon
  // would not cover the region inside the window (two rays that leave
  // without a window corner between them, or a horizontal ray whose corner
  // is not the one the region reaches).
  bool insideWindow = false;
};
[[nodiscard]] RegionFill RegionPolygon(const ProblemModel& model);

// The part of the window plotBounds that satisfies constraints 1 to
// constraintCount exactly: the window rectangle clipped by each
// constraint's half-plane, bounded by its line in model.lines (the line the
// Solve and the drawing use) on the side the feasibility test takes. Empty
// when nothing of the region is inside.
[[nodiscard]] std::vector<Point> RegionInsideWindow(const ProblemModel& model);

}  // namespace grafopt
