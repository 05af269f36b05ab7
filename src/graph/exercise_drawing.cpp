/*
 * Composes graphs from a problem model back to front, since later primitives cover earlier ones.
 * RedrawFrame sets the world window that maps all later coordinates and fills the area, which
 * wipes the former picture; DrawConstraintLines without refit relies on the frame already there.
 * DrawExercise adds the region, constraint lines, vertexes and objective lines, or just the
 * constraint lines when the snapshot no longer matches the model.
 */
#include "graph/exercise_drawing.h"

#include <cmath>
#include <string>

#include "core/geometry.h"
#include "core/parser.h"
#include "graph/axes.h"

namespace grafopt {
namespace {

void DrawLines(GraphView& view, const ProblemModel& model) {
  const PlotBounds& b = model.plotBounds;
  UsePen(view, kBluePen);
  for (int i = 1; i <= model.constraintCount && i <= kMaxConstraints; ++i) {
    const ConstraintLine& line = model.lines[i];
    // A vertical line has no single y at a given x, so it is drawn from its x0 instead.
    if (line.dx != 0) {
      DrawSegment(view, b.xMin, YAtX(line, b.xMin), b.xMax, YAtX(line, b.xMax));
    } else {
      DrawSegment(view, line.x0, -1, line.x0, b.yMax);
    }
  }
}

}  // namespace

void RedrawFrame(GraphView& view, double xMin, double yMin, double xMax, double yMax) {
  UsePen(view, kBlackPen);
  SetWorldWindow(view, xMin, yMin, xMax, yMax);
  DrawAreaRectangle(view, {0, 0, view.areaWidth, view.areaHeight}, view.pixelScale,
                    kBlackPen.colour, kBackgroundColour);
  DrawAxesAndLabels(view);
}

void ShowEmptyGraph(GraphView& view) { RedrawFrame(view, -2, -2, 12, 8); }

void DrawConstraintLines(GraphView& view, const ProblemModel& model, bool refit) {
  if (refit) {
    const PlotBounds& b = model.plotBounds;
    RedrawFrame(view, b.xMin, b.yMin, b.xMax, b.yMax);
  }
  DrawLines(view, model);
}

void DrawExercise(GraphView& view, const ProblemModel& model, const SolvedExercise& lastSolve) {
  UsePen(view, kBlackPen);
  const PlotBounds& b = model.plotBounds;
  RedrawFrame(view, b.xMin, b.yMin, b.xMax, b.yMax);
  if (!SolveIsCurrent(lastSolve, model)) {
    // The exercise changed since its Solve: its current lines only.
    ProblemModel current = model;
    RebuildLines(current);
    DrawLines(view, current);
    UsePen(view, kBlackPen);
    return;
  }
  const RegionFill region = RegionPolygon(model);
  FillPolygon(view, region.points, kRegionColour);
  DrawLines(view, model);

  // DrawDot fills with the view's brush and outlines with its current pen, so both are set before
  // the loop.
  view.brush = kBackgroundColour;
  UsePen(view, kRedPen);
  const int n = model.vertexCount;
  for (int i = 1; i <= n; ++i) {
    const Point& v = model.vertexes[i];
    DrawDot(view, v.x, v.y, 2);
    DrawTextAt(view, v.x + b.xMax / 60, v.y + b.yMax / 15, std::string(1, VertexLetter(i)));
  }

  if (model.showObjectiveLine) {
    const double a = model.objectiveA;
    const double bz = model.objectiveB;
    // √(A² + B²) without squaring: coefficients beyond 1e154 keep their line.
    const double len = std::hypot(a, bz);
    if (len > 0 && std::isfinite(len)) {
      // (p, q) runs along a line of constant Z and has length xMax / 5: for A = 3, B = 4 and xMax
      // = 10, len is 5, t 0.4, p -1.6 and q 1.2, and 3p + 4q is 0.
      const double t = b.xMax / 5 / len;
      const double p = -bz * t;
      const double q = a * t;
      DrawSegmentWithPen(view, -p, -q, p, q, 4, kObjectiveColour);
      DrawTextAt(view, 0, 0, "Z = " + LinearExpressionText(a, bz));
      for (int k : {static_cast<int>(model.maxIndex), static_cast<int>(model.minIndex)}) {
        // An index outside 1..n names no vertex, so no line is drawn for it.
        if (k < 1 || k > n) continue;
        const Point& v = model.vertexes[k];
        DrawSegmentWithPen(view, v.x - p, v.y - q, v.x + p, v.y + q, 1, kObjectiveColour);
      }
    }
  }
  UsePen(view, kBlackPen);
}

}  // namespace grafopt
