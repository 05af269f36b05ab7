#pragma once
// The feasible region: vertexes from every pair of constraint lines, kept
// when feasible and new, ordered along the boundary, evaluated, and the data
// window of the graph. Two searches give the same tables bit for bit: the
// plain one (region.cpp), written as the method reads, and the fast one
// (region_fast.cpp), which a Solve runs; tests/core/region_reference_test.cpp
// holds them together.

#include "core/problem_model.h"

namespace grafopt {

enum class FindVertexesResult {
  Found,            // vertexCount >= 1
  NoRegion,         // vertexCount == 0
  TooManyVertexes,  // more than kMaxVertexes qualifying points; tables untouched beyond their size
};

// The fast search: side tests two constraints at a time, and on the walk
// only the midpoint tests that can fail.
// Requires: the objective is defined (objectiveA, objectiveB set).
[[nodiscard]] FindVertexesResult FindVertexes(ProblemModel& model);
// The vector registers of the fast search's side tests: two constraints at
// a time (SSE2, or the target's own vectors), or four (AVX2).
enum class SideTestVectors { Sse2, Avx2 };
// Whether this CPU runs AVX2; FindVertexes then takes the four-lane tests.
[[nodiscard]] bool CpuHasAvx2();
// FindVertexes with the side tests chosen; Avx2 falls back to Sse2 where
// the CPU lacks it. The same tables, bit for bit, either way.
[[nodiscard]] FindVertexesResult FindVertexesWith(ProblemModel& model, SideTestVectors vectors);
// The reference: every test through SatisfiesAll (geometry.h), one point
// and one constraint at a time.
[[nodiscard]] FindVertexesResult FindVertexesPlain(ProblemModel& model);

// Widens plotBounds by every constraint line's axis intercepts and sets the
// used entries of vertexesOnLine to 0: both axes at once, and the same bits
// as ExtendBoundsByInterceptsPlain, one intersection at a time.
void ExtendBoundsByIntercepts(ProblemModel& model);
void ExtendBoundsByInterceptsPlain(ProblemModel& model);

[[nodiscard]] bool IsKnownVertex(const ProblemModel& model, const Point& p);
// The plain walk along the boundary of the vertexes found, evaluating each.
void OrderVertexes(ProblemModel& model);
void SwapVertexes(ProblemModel& model, int i, int j);
void EvaluateVertex(ProblemModel& model, int i);

}  // namespace grafopt
