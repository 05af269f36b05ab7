/*
 * Fills the first two constraint slots, then derives their kept lines.
 */
#include "core/problem_model.h"

#include "core/parser.h"

namespace grafopt {

void SetDefaultConstraints(ProblemModel& model) {
  model.constraints[1] = Constraint{1, 0, Relation::GreaterOrEqual, 0};
  model.constraints[2] = Constraint{0, 1, Relation::GreaterOrEqual, 0};
  model.constraintCount = 2;
  // Comes after the count, since it covers only slots 1..constraintCount.
  RebuildLines(model);
}

}  // namespace grafopt
