#pragma once
// Helpers for the store tests: a temporary folder per test, whole-file
// reads and writes (TempFolderTest), exercises built from constraint texts,
// and the file system whose calls can be made to fail, to fill up, or to
// stop the process (ScriptedOps).

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "../fileio/scripted_ops.h"
#include "../fileio/temp_folder.h"
#include "core/parser.h"
#include "core/problem_model.h"
#include "fileio/file_ops.h"

namespace grafopt::testing {

inline ProblemModel ModelOf(std::initializer_list<const char*> texts, double a = 0, double b = 0) {
  ProblemModel model;
  for (const char* text : texts) {
    Constraint c;
    EXPECT_TRUE(ConstraintFromText(text, c)) << text;
    model.constraints[++model.constraintCount] = c;
  }
  RebuildLines(model);
  model.objectiveA = a;
  model.objectiveB = b;
  return model;
}

}  // namespace grafopt::testing
