#pragma once
// Builds a ProblemModel from constraint texts, as the constraint editor does,
// or from constraints drawn at random.

#include <initializer_list>
#include <random>
#include <span>

#include <gtest/gtest.h>

#include "core/parser.h"
#include "core/problem_model.h"

namespace grafopt::testing {

inline ProblemModel ModelOf(std::initializer_list<const char*> texts) {
  ProblemModel model;
  for (const char* text : texts) {
    Constraint c;
    EXPECT_TRUE(ConstraintFromText(text, c)) << text;
    model.constraints[++model.constraintCount] = c;
  }
  RebuildLines(model);
  return model;
}

// Adds constraints until the model has n: a, b, the relation and c drawn in
// that order, the numbers from `numbers`, a constraint with a = b = 0 left out.
inline void AddDrawnConstraints(ProblemModel& model, int n, std::mt19937& random,
                                std::span<const double> numbers) {
  auto pick = [&] { return numbers[random() % numbers.size()]; };
  while (model.constraintCount < n) {
    const Constraint c{pick(), pick(),
                       random() % 2 == 0 ? Relation::LessOrEqual : Relation::GreaterOrEqual,
                       pick()};
    if (c.a != 0 || c.b != 0) model.constraints[++model.constraintCount] = c;
  }
}

}  // namespace grafopt::testing
