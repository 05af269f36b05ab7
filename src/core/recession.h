#pragma once
// Whether the objective Z = A x + B y is unbounded above or below on the
// feasible region, decided exactly from the region's recession directions.
// The probes of the optimum search look one unit along the line of constant
// Z; a region narrower than that would let them mark a false optimum.

#include "core/problem_model.h"

namespace grafopt {

// The sign (-1, 0 or 1) of ax·bx + ay·by, computed exactly for any finite
// doubles (no rounding, overflow or underflow takes part).
[[nodiscard]] int ExactDotSign(double ax, double ay, double bx, double by);

// The sign of ax·bx + ay·by with each double taken as the shortest decimal
// that reads back as it, the number as typed: 0 for (0.1, -1)·(10, 1), though
// the exact products of those doubles do not cancel. Exact for any finite
// doubles; the sign that FindObjectiveUnboundedness decides with, for callers
// that must agree with it.
[[nodiscard]] int ExactDecimalDotSign(double ax, double ay, double bx, double by);

struct ObjectiveUnboundedness {
  bool above = false;  // some recession direction d has A·dx + B·dy > 0
  bool below = false;  // some recession direction d has A·dx + B·dy < 0
};

// The recession cone of the region is {d : n_i·d <= 0 for every constraint
// i}, n_i the outward normal of the half-plane that the side test of
// constraint i keeps (from model.lines and the relations of
// model.constraints). Its extreme rays lie along the constraint lines, and
// when the cone is a half-plane or the whole plane an axis direction lies
// in it beyond its boundary, so the candidates are ±(dx_i, dy_i) and the four
// axis directions, each checked exactly. The axis directions are left out
// where n_1 and n_2 are not parallel: the cone is then no half-plane. Every number is taken as the
// decimal that was typed, the shortest one that reads back as its double: the cone and Z are those
// of the exercise as written (Z = x - 10y is constant along the edge y = 0.1x, though the doubles
// of 0.1 and 10 do not cancel). Requires: model.lines built (RebuildLines) and the region not
// empty.
[[nodiscard]] ObjectiveUnboundedness FindObjectiveUnboundedness(const ProblemModel& model);

// True when three edges of the closed walk, a third of the way apart, lie on
// constraints whose half-planes alone (their numbers taken as typed, exactly)
// enclose a bounded region: their outward normals surround the origin. Then
// no direction recedes and FindObjectiveUnboundedness finds Z bounded both
// ways. False proves nothing: a walk can close around a region that is
// unbounded but thinner than the side tests' tolerance.
// Requires: a successful FindVertexes with regionClosed.
[[nodiscard]] bool WalkEdgesEncloseRegion(const ProblemModel& model);

// True when the outward normals of the closed walk's edges, taken edge by
// edge all around (an edge on the same line as the one before it counted
// once), turn the same way, strictly, their numbers taken as typed, exactly.
// Each turn is then less than half a circle and together they close, so they
// make at least one whole circle: no closed half-plane holds all the normals,
// every direction leaves one of the edges' half-planes, and
// FindObjectiveUnboundedness finds Z bounded both ways. This proves a
// rectangle bounded, whose normals no three of its edges surround. False
// proves nothing, as above.
// Requires: a successful FindVertexes with regionClosed.
[[nodiscard]] bool WalkEdgesTurnOneWay(const ProblemModel& model);

}  // namespace grafopt
