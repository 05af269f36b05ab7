#pragma once
// Helpers for the store tests: a temporary folder per test, whole-file
// reads and writes, exercises built from constraint texts, and the file
// system whose calls can be made to fail, to fill up, or to stop the process
// (ScriptedOps).

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "../fileio/scripted_ops.h"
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

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "grafopt-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
};

}  // namespace grafopt::testing
