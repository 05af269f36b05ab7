#pragma once
// Helpers for the session tests: a session over a store and a "Prbls"
// folder in a fresh temporary folder, and exercises typed into it as a user
// types them into the dialog.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/parser.h"
#include "session/exercise_session.h"

namespace grafopt {

inline void PrintTo(const ExerciseTexts& t, std::ostream* os) {
  *os << "{code \"" << t.code << "\", constraint \"" << t.constraint << "\", a \"" << t.a
      << "\", b \"" << t.b << "\", title \"" << t.title << "\", statement \"" << t.statement
      << "\"}";
}

}  // namespace grafopt

namespace grafopt::testing {

// The canonical texts of the constraints of the session's model.
inline std::vector<std::string> ConstraintTexts(const ExerciseSession& session) {
  std::vector<std::string> texts;
  const ProblemModel& m = session.Model();
  for (int i = 1; i <= m.constraintCount; ++i) texts.push_back(ConstraintText(m.constraints[i]));
  return texts;
}

inline std::vector<std::string> TitlesOf(const ExerciseSession& session) {
  std::vector<std::string> titles;
  for (const ListedExercise& item : session.TitleList()) titles.push_back(item.title);
  return titles;
}

// Types the exercise into the session: constraints, A, B, title, code.
inline void TypeExercise(ExerciseSession& session, std::vector<std::string> constraints,
                         std::string_view a, std::string_view b, std::string_view title = {},
                         std::string_view code = {}) {
  ASSERT_TRUE(session.SetConstraintTexts(constraints).Ok());
  session.SetObjectiveTexts(a, b);
  session.SetTitleText(title);
  if (!code.empty()) session.SetCodeText(code);
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder with "Prbls" in it, removed afterwards; Files() names the
// store and the texts folder there.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "grafopt-session-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::create_directory(folder_ / "Prbls");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  SessionFiles Files() const {
    SessionFiles files;
    files.storePath = StorePath();
    files.textsFolder = folder_.string();
    return files;
  }
  std::string StorePath() const { return (folder_ / "Grafopt.exc").string(); }
  std::string Store() const { return ReadFile(StorePath()); }
  std::filesystem::path folder_;
};

}  // namespace grafopt::testing
