#pragma once
// The feasible region: vertexes from every pair of constraint lines, kept
// when feasible and new, ordered along the boundary, evaluated, and the data
// window of the graph.

#include "core/problem_model.h"

namespace grafopt {

enum class FindVertexesResult {
  Found,            // vertexCount >= 1
  NoRegion,         // vertexCount == 0
  TooManyVertexes,  // more than kMaxVertexes qualifying points; tables untouched beyond their size
};

// Requires: the objective is defined (objectiveA, objectiveB set).
[[nodiscard]] FindVertexesResult FindVertexes(ProblemModel& model);

// Widens plotBounds by every constraint line's axis intercepts and sets the
// used entries of vertexesOnLine to 0.
void ExtendBoundsByIntercepts(ProblemModel& model);

[[nodiscard]] bool IsKnownVertex(const ProblemModel& model, const Point& p);
void OrderVertexes(ProblemModel& model);
void SwapVertexes(ProblemModel& model, int i, int j);
void EvaluateVertex(ProblemModel& model, int i);

}  // namespace grafopt
