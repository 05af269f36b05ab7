#pragma once
// The bytes of one store record, made from constraint texts as the dialog
// stores an exercise, for the tests that run the program over a store.

#include <cstdint>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "core/parser.h"
#include "store/exercise_record.h"

namespace grafopt::testing {

inline std::string RecordBytesOf(std::uint16_t code, const std::string& title,
                                 std::initializer_list<const char*> constraints, double a,
                                 double b) {
  ProblemModel model;
  for (const char* text : constraints) {
    Constraint c;
    EXPECT_TRUE(ConstraintFromText(text, c)) << text;
    model.constraints[++model.constraintCount] = c;
  }
  model.objectiveA = a;
  model.objectiveB = b;
  ExerciseRecord r;
  EXPECT_FALSE(RecordFromExercise(model, title, code, r));
  const RecordBytes bytes = EncodeRecord(r);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace grafopt::testing
