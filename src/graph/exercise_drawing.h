#pragma once
// The graph's top-level drawings, each repainting the whole graph from the
// problem model: the empty graph, the constraint lines while constraints are
// entered, and the solved exercise (region, constraint lines, lettered
// vertexes, lines of constant Z).
//
// A solved exercise is drawn from the tables of the last Solve. The graph
// keeps nothing of that Solve: its caller owns the snapshot (the exercise
// session's LastSolve, or SnapshotOfSolve of the model just solved) and
// passes it in. DrawExercise fills the region and marks the vertexes only
// while the constraints, the objective and the vertex table still equal
// the snapshot's. After the constraints or the objective changed
// (and until the next Solve) it draws the current constraint lines on the
// last data window and nothing of the old region, so it never fills a
// region that the last Solve did not find.

#include "core/problem_model.h"
#include "core/region_fill.h"
#include "core/solved_exercise.h"
#include "graph/graph_view.h"

namespace grafopt {

// Black pen, the window (xMin, yMin)–(xMax, yMax), the light-yellow area in
// its black border, then the axes, ticks and labels.
void RedrawFrame(GraphView& view, double xMin, double yMin, double xMax, double yMax);

// The frame of the window (−2, −2)–(12, 8); plotBounds is not used.
void ShowEmptyGraph(GraphView& view);

// With refit, the frame of plotBounds first (plotBounds was widened
// to the lines by ExtendBoundsByIntercepts before). Then every constraint
// line in blue across plotBounds; a vertical line from y = −1 to yMax.
// Never changes the model.
void DrawConstraintLines(GraphView& view, const ProblemModel& model, bool refit);

// The solved exercise on plotBounds, `lastSolve` being the snapshot of the
// last Solve (see above for a changed exercise); the region is filled with
// RegionPolygon's shape.
void DrawExercise(GraphView& view, const ProblemModel& model, const SolvedExercise& lastSolve);

}  // namespace grafopt
