#pragma once
// The steps that the plain region search (region.cpp) and the fast one
// (region_fast.cpp) share: a vertex evaluated as it is placed on the walk,
// and the data window widened around the vertexes and intercepts.

#include "core/problem_model.h"

namespace grafopt::region_steps {

// Z at vertex i; the extremes follow it. An index of 0 means no vertex has
// been taken in this Solve yet, so even a Z at or beyond the starting
// extremes (1e30) is taken.
inline void EvaluateZ(ProblemModel& model, int i) {
  const Point& v = model.vertexes[i];
  const double z = model.objectiveA * v.x + model.objectiveB * v.y;
  model.zValues[i] = z;
  if (z > model.maxZ || model.maxIndex == 0) {
    model.maxZ = z;
    model.maxIndex = static_cast<std::uint8_t>(i);
  }
  if (z < model.minZ || model.minIndex == 0) {
    model.minZ = z;
    model.minIndex = static_cast<std::uint8_t>(i);
  }
}

// EvaluateZ, and the data window widened to take vertex i in.
inline void Evaluate(ProblemModel& model, int i) {
  EvaluateZ(model, i);
  const Point& v = model.vertexes[i];
  PlotBounds& b = model.plotBounds;
  if (b.xMax < v.x) b.xMax = v.x;
  if (b.yMax < v.y) b.yMax = v.y;
  if (b.xMin > v.x) b.xMin = v.x;
  if (b.yMin > v.y) b.yMin = v.y;
}

// The bounds a search starts from, before the intercepts widen them.
inline void StartSearch(ProblemModel& model) {
  model.plotBounds = PlotBounds{11, 8, -2, -2};
  model.maxZ = -1e30;
  model.minZ = 1e30;
}

// After the vertexes are found and ordered: a walk of fewer than three
// vertexes is no closed region, and the data window grows by a fifth, then
// by a tenth of its width and an eighth of its height on each side.
inline void FinishSearch(ProblemModel& model) {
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
}

}  // namespace grafopt::region_steps
