/*
 * Remembers by value what a Solve worked from and found, then compares that copy with the live
 * model to tell whether the exercise has changed since. Numbers are compared with ==, so a NaN
 * coefficient counts as a change even against itself.
 */
#include "core/solved_exercise.h"

#include "core/geometry.h"

namespace grafopt {

bool SameConstraint(const Constraint& p, const Constraint& q) {
  return p.a == q.a && p.b == q.b && p.relation == q.relation && p.c == q.c;
}

bool SameProblem(const SolvedExercise& s, const ProblemModel& model) {
  if (s.constraintCount != model.constraintCount || s.objectiveA != model.objectiveA ||
      s.objectiveB != model.objectiveB) {
    return false;
  }
  // Entries are 1-based. The second bound keeps the index inside the tables, which have
  // kMaxConstraints + 1 places, whatever count the model holds.
  for (int i = 1; i <= model.constraintCount && i <= kMaxConstraints; ++i) {
    if (!SameConstraint(s.constraints[i], model.constraints[i])) return false;
  }
  return true;
}

SolvedExercise SnapshotOfSolve(const ProblemModel& model) {
  SolvedExercise s;
  s.valid = true;
  s.constraintCount = model.constraintCount;
  s.constraints = model.constraints;
  s.objectiveA = model.objectiveA;
  s.objectiveB = model.objectiveB;
  s.vertexCount = model.vertexCount;
  s.vertexes = model.vertexes;
  s.regionClosed = model.regionClosed;
  return s;
}

bool SolveIsCurrent(const SolvedExercise& s, const ProblemModel& model) {
  // The range test must come before the loop below, which indexes both vertex tables up to this
  // count.
  if (!s.valid || model.vertexCount < 1 || model.vertexCount > kMaxVertexes) return false;
  if (s.vertexCount != model.vertexCount || s.regionClosed != model.regionClosed ||
      !SameProblem(s, model)) {
    return false;
  }
  for (int i = 1; i <= model.vertexCount; ++i) {
    if (!SamePoint(s.vertexes[i], model.vertexes[i])) return false;
  }
  return true;
}

}  // namespace grafopt
