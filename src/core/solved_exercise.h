#pragma once
// What the last Solve found, as far as the drawing of its region depends on
// it: the constraints and objective it solved and the vertexes it found. A
// solved exercise is drawn with its region only while the model still
// holds these; after a change, and until the next Solve, nothing of the old
// region is drawn.

#include <array>
#include <cstdint>

#include "core/problem_model.h"

namespace grafopt {

struct SolvedExercise {
  bool valid = false;
  std::uint8_t constraintCount = 0;
  std::array<Constraint, kMaxConstraints + 1> constraints{};
  double objectiveA = 0;
  double objectiveB = 0;
  std::uint8_t vertexCount = 0;
  std::array<Point, kMaxVertexes + 1> vertexes{};
  bool regionClosed = false;
};

// The snapshot of the Solve that just made `model` solved.
[[nodiscard]] SolvedExercise SnapshotOfSolve(const ProblemModel& model);

// True when the two constraints are the same: coefficients, relation and
// right-hand side.
[[nodiscard]] bool SameConstraint(const Constraint& p, const Constraint& q);

// True when `model` still holds the constraints and objective of `snapshot`
// (its vertexes aside).
[[nodiscard]] bool SameProblem(const SolvedExercise& snapshot, const ProblemModel& model);

// True when `model` still holds the constraints, objective and vertexes of
// `snapshot` (and it is valid, with 1..20 vertexes).
[[nodiscard]] bool SolveIsCurrent(const SolvedExercise& snapshot, const ProblemModel& model);

}  // namespace grafopt
