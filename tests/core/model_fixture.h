#pragma once
// Builds a ProblemModel from constraint texts, as the constraint editor does.

#include <initializer_list>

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

}  // namespace grafopt::testing
