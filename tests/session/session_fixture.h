#pragma once
// Helpers for the session tests: a session over a store and a "Prbls"
// folder in a fresh temporary folder, and exercises typed into it as a user
// types them into the dialog.

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../fileio/temp_folder.h"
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
  const ExerciseTitles& list = session.TitleList();
  for (std::size_t i = 0; i < list.Size(); ++i) titles.emplace_back(list.Title(i));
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

// A fresh folder with "Prbls" in it, removed afterwards; Files() names the
// store and the texts folder there.
class SessionTest : public TempFolderTest {
 protected:
  SessionTest() : TempFolderTest("grafopt-session") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    std::filesystem::create_directory(folder_ / "Prbls");
  }
  SessionFiles Files() const {
    SessionFiles files;
    files.storePath = StorePath();
    files.textsFolder = folder_.string();
    return files;
  }
  std::string StorePath() const { return (folder_ / "Grafopt.exc").string(); }
  std::string Store() const { return ReadFile(StorePath()); }
};

}  // namespace grafopt::testing
